// What each backend (qt/, win32/) supplies behind the message box, the file
// dialog and the shell's "open": the system's own part, once a test hook has
// had its chance. Only the layer's own files include this header.
#pragma once

#include "file_dialog.h"
#include "message_box.h"
#include "shell_execute.h"

#include <optional>
#include <string>

// The system's box for the request; IDOK or IDCANCEL. IDOK at once when no
// dialog runs.
int ShowSystemMessageBox(const MessageBoxRequest& request);

// The system's file dialog, owned by `parent` or else by the running dialog;
// the chosen path, or nothing when it was cancelled.
std::optional<std::string> ChooseSystemFile(const FileDialogRequest& request, CWnd* parent);

// Hands the request to the system's shell; whether it took it.
bool ExecuteSystemShell(const ShellExecuteRequest& request);
