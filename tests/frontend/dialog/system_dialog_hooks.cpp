/*
 * Installs three hooks that log each request and return the answer field as it stands at that
 * moment, and clears them again on destruction.
 */
#include "system_dialog_hooks.h"

SystemDialogHooks::SystemDialogHooks()
{
    SetFileDialogHook([this](const FileDialogRequest& request) {
        fileDialogs.push_back(request);
        return fileAnswer;
    });
    SetShellExecuteHook([this](const ShellExecuteRequest& request) {
        shellOpens.push_back(request);
        return shellAnswer;
    });
    SetMessageBoxHook([this](const MessageBoxRequest& request) {
        messageBoxes.push_back(request);
        return boxAnswer;
    });
}

SystemDialogHooks::~SystemDialogHooks()
{
    // The hooks capture this, so they must be gone before the members are.
    SetFileDialogHook(nullptr);
    SetShellExecuteHook(nullptr);
    SetMessageBoxHook(nullptr);
}

std::size_t SystemDialogHooks::Asked() const
{
    return fileDialogs.size() + shellOpens.size() + messageBoxes.size();
}
