/*
 * Starts a child with CreateProcessW, waits for it within its patience, and reads its console
 * files back as text. RunChild opens inheritable handles for the output, joins the arguments into
 * one quoted command line, and adds an environment block only when entries are given. Texts arrive
 * as UTF-8 and pass through Widen on their way to the wide system calls. ReadCapture comes after
 * RunChild, once the child has ended.
 */
#include "child_run.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include <windows.h>

namespace {

void Check(bool ok, const char* what)
{
    if (!ok)
        throw std::runtime_error(what);
}

std::wstring Widen(const std::string& text)
{
    // The conversion call reports a length of zero as an error, so empty text is answered here.
    if (text.empty())
        return {};
    // The first call only measures. As the size is passed explicitly, the length counts no
    // terminating null.
    const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), length);
    return wide;
}

// One argument of a command line, quoted so that the child's parser gives it
// back unchanged: backslashes are literal except before a quote, where they
// are doubled, and the quote itself is escaped.
std::wstring Quoted(const std::wstring& argument)
{
    std::wstring out = L"\"";
    std::size_t backslashes = 0;
    for (wchar_t c : argument) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        // Backslashes are held back until the next character shows their meaning. One before a
        // quote becomes 2 * 1 + 1 = 3, then the quote; one before a letter stays one.
        out.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
        backslashes = 0;
        out += c;
    }
    out.append(2 * backslashes, L'\\');
    return out + L"\"";
}

}  // namespace

// What a text-mode reader makes of the console: "\r\n" read as "\n".
std::string ReadCapture(const std::string& path)
{
    std::ifstream in(std::filesystem::u8path(path), std::ios::binary);
    const std::string raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string text;
    for (std::size_t k = 0; k < raw.size(); ++k) {
        if (raw[k] == '\r' && k + 1 < raw.size() && raw[k + 1] == '\n') {
            text += '\n';
            // Steps over the line feed just handled, which the next round would otherwise take for
            // a bare one and throw.
            ++k;
        } else if (raw[k] == '\n') {
            throw std::runtime_error("a console line ends without \"\\r\\n\": " + raw);
        } else {
            text += raw[k];
        }
    }
    return text;
}

namespace {

HANDLE CreateCapture(const std::string& path, SECURITY_ATTRIBUTES& inherited)
{
    const HANDLE file = CreateFileW(Widen(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    &inherited, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    Check(file != INVALID_HANDLE_VALUE, "CreateFileW");
    return file;
}

}  // namespace

int RunChild(const ChildRun& run)
{
    SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};

    // The handles the child gets as standard output and error; none means
    // it has none, as a closed descriptor.
    HANDLE out = nullptr;
    HANDLE err = nullptr;
    switch (run.console) {
    case Console::Separate:
        out = CreateCapture(run.outPath, inherited);
        err = CreateCapture(run.errPath, inherited);
        break;
    case Console::Joined:
        // One handle for both streams means one file position, so their texts follow each other in
        // the order written.
        out = err = CreateCapture(run.outPath, inherited);
        break;
    case Console::Closed:
        break;
    case Console::NoReader: {
        HANDLE reader = nullptr;
        Check(CreatePipe(&reader, &out, &inherited, 0) != 0, "CreatePipe");
        // The reading end is inheritable too, so it must be closed before the child starts;
        // otherwise the child would hold a reader itself and its writes would not fail.
        CloseHandle(reader);
        err = out;
        break;
    }
    }

    std::wstring commandLine = Quoted(Widen(run.program));
    for (const std::string& a : run.args)
        commandLine += L" " + Quoted(Widen(a));
    std::wstring block;  // the environment: the entries given, then ours
    if (!run.environment.empty()) {
        for (const std::string& e : run.environment)
            block += Widen(e) + L'\0';
        const LPWCH ours = GetEnvironmentStringsW();
        // Each entry ends in a null and an empty entry ends the list, hence the step of length + 1
        // and the extra null appended below.
        for (const wchar_t* e = ours; *e != L'\0'; e += wcslen(e) + 1)
            block += std::wstring(e) + L'\0';
        FreeEnvironmentStringsW(ours);
        block += L'\0';
    }

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = out;
    startup.hStdError = err;
    PROCESS_INFORMATION child{};
    // The command line is passed as a writable buffer because CreateProcessW may modify it. A null
    // block lets the child inherit our environment.
    const BOOL created = CreateProcessW(Widen(run.program).c_str(), commandLine.data(), nullptr, nullptr, TRUE,
                                        CREATE_UNICODE_ENVIRONMENT, block.empty() ? nullptr : block.data(),
                                        nullptr, &startup, &child);
    // Our copies are closed before the result is checked, so a failed start leaks none. When both
    // streams share a handle it is closed once.
    if (out != nullptr)
        CloseHandle(out);
    if (err != nullptr && err != out)
        CloseHandle(err);
    Check(created != 0, "CreateProcessW");
    CloseHandle(child.hThread);

    int exitCode = -1;
    if (WaitForSingleObject(child.hProcess, static_cast<DWORD>(run.patienceMs)) == WAIT_OBJECT_0) {
        DWORD code = 0;
        GetExitCodeProcess(child.hProcess, &code);
        // The cast keeps the bits: a child ended by an access violation, 0xC0000005, gives
        // -1073741819.
        exitCode = static_cast<int>(code);
    } else {
        TerminateProcess(child.hProcess, 1);
        // Termination is only requested above; this waits until the process has really ended. The
        // result stays -1, not the 1 passed there.
        WaitForSingleObject(child.hProcess, INFINITE);
    }
    CloseHandle(child.hProcess);
    return exitCode;
}
