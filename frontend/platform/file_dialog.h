// CFileDialog: the system's dialog for choosing a file. Tests answer it through
// a hook instead of the screen.
#pragma once

#include "cstring.h"
#include "types.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class CWnd;

constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002;
constexpr DWORD OFN_HIDEREADONLY = 0x00000004;

struct FileDialogRequest {
    bool open;                  // an open dialog, else a save dialog
    std::string defaultExt;
    std::string fileName;
    DWORD flags;
    // (description, patterns) pairs of the filter, in order
    std::vector<std::pair<std::string, std::string>> filters;
};

// A set hook receives every dialog instead of the screen and returns the chosen
// path, or nothing for a cancelled dialog. An empty hook restores real dialogs.
using FileDialogHook = std::function<std::optional<std::string>(const FileDialogRequest&)>;
void SetFileDialogHook(FileDialogHook hook);

class CFileDialog {
public:
    // filter: pairs of description and patterns, each part ended by '|'
    // ("WAV(*.wav)|*.wav|"); the first pair is preselected. An open dialog
    // accepts names of files that do not exist yet.
    CFileDialog(BOOL openFileDialog, const char* defaultExt = nullptr,
                const char* fileName = nullptr,
                DWORD flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                const char* filter = nullptr, CWnd* parent = nullptr);

    // IDOK when a file was chosen, IDCANCEL otherwise.
    int DoModal();
    CString GetPathName() const { return m_path; }

private:
    FileDialogRequest m_request;
    CWnd* m_parent;
    CString m_path;
};
