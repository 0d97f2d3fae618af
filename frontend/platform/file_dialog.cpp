/*
 * Answers a file dialog through the test hook if one is set, else on the screen. The constructor
 * gathers its arguments into one request, DoModal passes it on, and the chosen path is kept for
 * GetPathName.
 */
#include "file_dialog.h"

#include "system_dialogs.h"
#include "test_hook.h"

namespace {

std::vector<std::pair<std::string, std::string>> ParseFilter(const char* filter)
{
    std::vector<std::string> parts;
    std::string part;
    for (const char* c = filter ? filter : ""; *c; ++c) {
        if (*c == '|') {
            // A part is stored only when its '|' is reached, so "WAV|*.wav" without a final '|'
            // gives one part and no filter.
            parts.push_back(part);
            part.clear();
        } else {
            part += *c;
        }
    }
    std::vector<std::pair<std::string, std::string>> filters;
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2)
        if (!parts[i].empty())
            filters.emplace_back(parts[i], parts[i + 1]);
    return filters;
}

} // namespace

void SetFileDialogHook(FileDialogHook hook)
{
    TestHook<FileDialogHook>::Set(std::move(hook));
}

CFileDialog::CFileDialog(BOOL openFileDialog, const char* defaultExt, const char* fileName,
                         DWORD flags, const char* filter, CWnd* parent)
    : m_request{openFileDialog != FALSE, defaultExt ? defaultExt : "", fileName ? fileName : "",
                flags, ParseFilter(filter)},
      m_parent(parent)
{
}

int CFileDialog::DoModal()
{
    const FileDialogHook hook = TestHook<FileDialogHook>::Get();
    const std::optional<std::string> chosen = hook ? hook(m_request) : ChooseSystemFile(m_request, m_parent);
    if (!chosen)
        return IDCANCEL;
    // Reached only with a choice, so a cancelled dialog leaves the earlier path in place.
    m_path = CString(*chosen);
    return IDOK;
}
