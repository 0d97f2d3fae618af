// Drops on the Win32 dialogs: a real HDROP (DROPFILES with the paths in
// UTF-16), sent to the dialog as WM_DROPFILES at the control's centre, as
// the shell sends one to the window that accepts files.
#include "drop_harness.h"

#include "dialog_harness.h"
#include "dialog_runs.h"
#include "harness_drop_native.h"
#include "win32_delivery.h"

#include <gtest/gtest.h>

void DropFiles(int id, const std::vector<std::string>& paths)
{
    if (!DialogStillOpen("a drop", id))
        return;
    const native::Window dialog = ActiveDialogWindowOfThisThread();
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(native::DialogItem(dialog, id), nullptr) << id;
    // Neither the dialog nor its controls take files unless the dialog asked.
    if (!harness_native::AcceptsFiles(dialog))
        return;
    const CRect rect = ControlRect(id);
    harness_native::SendDrop(dialog, (rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2,
                             paths);
}
