// Message boxes, the open-file dialog and the shell: the system calls behind
// native.h.
#include <windows.h>
#include <commdlg.h>
#include <shellapi.h>

#include "native.h"
#include "utf16.h"

namespace native {

namespace {

std::wstring Wide(const std::string& text)
{
    return ToUtf16(text).value_or(std::wstring());
}

// Null for an empty text, as the shell wants for "none".
const wchar_t* OrNull(const std::wstring& text)
{
    return text.empty() ? nullptr : text.c_str();
}

// The filter in the system's form: description and pattern pairs, each part
// ended by a NUL, the whole ended by a second NUL.
std::wstring SystemFilter(const std::vector<std::pair<std::string, std::string>>& filters)
{
    std::wstring filter;
    for (const auto& [description, patterns] : filters) {
        filter += Wide(description);
        filter += L'\0';
        filter += Wide(patterns);
        filter += L'\0';
    }
    filter += L'\0';
    return filter;
}

} // namespace

int AskMessageBox(Window owner, const std::string& text, const std::string& caption,
                  unsigned type)
{
    const std::wstring wideCaption = Wide(caption);
    return MessageBoxW(reinterpret_cast<HWND>(owner), Wide(text).c_str(), OrNull(wideCaption),
                       type);
}

std::optional<std::string> ChooseOpenFile(const OpenFileRequest& request)
{
    // Room for the longest path the system knows.
    std::vector<wchar_t> path(32768, L'\0');
    const std::wstring initial = Wide(request.fileName);
    std::copy(initial.begin(), initial.end(), path.begin());
    const std::wstring filter = SystemFilter(request.filters);
    const std::wstring defaultExt = Wide(request.defaultExt);

    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof(dialog);
    dialog.hwndOwner = reinterpret_cast<HWND>(request.owner);
    dialog.lpstrFilter = request.filters.empty() ? nullptr : filter.c_str();
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = path.data();
    dialog.nMaxFile = static_cast<DWORD>(path.size());
    dialog.lpstrDefExt = OrNull(defaultExt);
    dialog.Flags = static_cast<DWORD>(request.flags);
    if (!GetOpenFileNameW(&dialog))
        return std::nullopt;
    return ToUtf8(path.data(), wcslen(path.data()));
}

bool ExecuteShell(Window owner, const std::string& verb, const std::string& file,
                  const std::string& parameters, const std::string& directory, int showCommand)
{
    const std::wstring wideVerb = Wide(verb);
    const std::wstring wideFile = Wide(file);
    const std::wstring wideParameters = Wide(parameters);
    const std::wstring wideDirectory = Wide(directory);
    const HINSTANCE result =
        ShellExecuteW(reinterpret_cast<HWND>(owner), OrNull(wideVerb), wideFile.c_str(),
                      OrNull(wideParameters), OrNull(wideDirectory), showCommand);
    // Values above 32 mean success.
    return reinterpret_cast<INT_PTR>(result) > 32;
}

} // namespace native
