// The dialogs a test runs through RunModal, kept alike by both systems'
// harnesses: whether they still run before each action, and the watchdog's
// step once a run has lasted too long.
#pragma once

#include "dialog.h"

#include <functional>

// A run of RunModal lasts too long after this, and the watchdog steps in.
constexpr int kPatienceMs = 20000;
// ...then ends one dialog per step until the test's own has ended.
constexpr int kWatchdogStepMs = 1000;

// Marks dialog as run by the test while the object lives.
class DialogRun {
public:
    explicit DialogRun(CDialog& dialog);
    ~DialogRun();
    DialogRun(const DialogRun&) = delete;
    DialogRun& operator=(const DialogRun&) = delete;
};

// The body of a run, as the harness calls it from the dialog's event loop:
// runs body when the dialog is up, else fails the test. Ran() says whether it
// was called at all; a run whose body never ran fails the test (Check), so
// that no test passes without its dialog.
class RunBody {
public:
    RunBody(CDialog& dialog, const std::function<void()>& body) : dialog_(dialog), body_(body) {}
    void operator()();
    // After DoModal: fails the test unless the body ran; passes result on.
    int Check(int result) const;

private:
    CDialog& dialog_;
    const std::function<void()>& body_;
    bool ran_ = false;
};

// Whether every dialog the test runs still runs. When one has ended, a failed
// expectation says so, naming the action (a key, a click) and control id that
// would have gone to it.
bool DialogStillOpen(const char* action, int id);

// The watchdog's step: the first one fails the test; each ends the innermost
// dialog running on this thread (the test's own or one opened from it), so
// that a dialog that does not end cannot hold the run.
void WatchdogStep(bool first);
