// The system's dialogs answered in code: while the object lives, every file
// dialog, shell open and message box the program asks for is recorded here and
// answered as the test sets, instead of shown.
#pragma once

#include "file_dialog.h"
#include "message_box.h"
#include "shell_execute.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

class SystemDialogHooks {
public:
    SystemDialogHooks();
    ~SystemDialogHooks();
    SystemDialogHooks(const SystemDialogHooks&) = delete;
    SystemDialogHooks& operator=(const SystemDialogHooks&) = delete;

    // Requests of every kind so far.
    std::size_t Asked() const;

    std::vector<FileDialogRequest> fileDialogs;
    std::vector<ShellExecuteRequest> shellOpens;
    std::vector<MessageBoxRequest> messageBoxes;

    std::optional<std::string> fileAnswer;   // the chosen path; nothing: cancelled
    bool shellAnswer = true;                 // whether the shell opened the file
    int boxAnswer = IDOK;
};
