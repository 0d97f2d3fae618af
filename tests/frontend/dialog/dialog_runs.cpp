/*
 * Keeps a stack of the dialogs under test: DialogRun pushes and pops it, DialogStillOpen searches
 * it, while RunBody and WatchdogStep ask for running dialogs directly.
 */
#include "dialog_runs.h"

#include "dialog_life.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

std::vector<const CDialog*>& Runs()   // on the dialogs' thread only
{
    static std::vector<const CDialog*> runs;
    return runs;
}

} // namespace

DialogRun::DialogRun(CDialog& dialog)
{
    Runs().push_back(&dialog);
}

DialogRun::~DialogRun()
{
    // Removes the last entry, whichever dialog it is, so these objects must end in reverse order
    // of creation.
    Runs().pop_back();
}

void RunBody::operator()()
{
    // Set before the check, so that a late call fails once here and not again in Check.
    ran_ = true;
    if (!IsDialogRunning(&dialog_)) {
        ADD_FAILURE() << "the dialog is not open when its test's body is due";
        return;
    }
    body_();
}

int RunBody::Check(int result) const
{
    if (!ran_)
        ADD_FAILURE() << "the dialog did not open: its test's body never ran (the run gave " << result << ")";
    return result;
}

bool DialogStillOpen(const char* action, int id)
{
    const auto& runs = Runs();
    // An ended outer dialog counts too; an empty stack gives true.
    const auto ended = std::find_if(runs.begin(), runs.end(),
                                    [](const CDialog* dialog) { return !IsDialogRunning(dialog); });
    if (ended == runs.end())
        return true;
    ADD_FAILURE() << "the dialog has ended before " << action << " on control " << id;
    return false;
}

// With no dialog running on this thread, a step ends nothing.
void WatchdogStep(bool first)
{
    if (first)
        ADD_FAILURE() << "the dialog was still open after " << kPatienceMs / 1000 << " s";
    // Every running dialog is a CDialog: the lives are started by CDialog alone.
    if (const DialogLifePtr life = InnermostDialogLifeOfThisThread())
        static_cast<CDialog*>(const_cast<CWnd*>(life->dialog))->EndDialog(-2);
}
