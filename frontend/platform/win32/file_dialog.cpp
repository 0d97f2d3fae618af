#include "file_dialog.h"

#include "native.h"
#include "test_hook.h"
#include "ui_delivery.h"
#include "wnd.h"

namespace {

std::vector<std::pair<std::string, std::string>> ParseFilter(const char* filter)
{
    std::vector<std::string> parts;
    std::string part;
    for (const char* c = filter ? filter : ""; *c; ++c) {
        if (*c == '|') {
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
    std::optional<std::string> chosen;
    if (const FileDialogHook hook = TestHook<FileDialogHook>::Get()) {
        chosen = hook(m_request);
    } else {
        // Without a parent the running dialog owns the file dialog. Both kinds
        // are the system's open dialog; this program asks for no other.
        const HWND owner = m_parent ? m_parent->GetSafeHwnd() : ActiveDialogWindowOfThisThread();
        chosen = native::ChooseOpenFile(native::OpenFileRequest{
            owner, m_request.defaultExt, m_request.fileName, m_request.flags, m_request.filters});
    }
    if (!chosen)
        return IDCANCEL;
    m_path = CString(*chosen);
    return IDOK;
}
