// A child program for the job runner's tests, the same on every system. Its
// arguments are a list of actions, run in order:
//   out TEXT, err TEXT   one write of TEXT to standard output or error; TEXT may
//                        hold \n, \r, \0 and \\ for a line feed, a carriage
//                        return, a zero byte and a backslash
//   wait PATH            until PATH exists (exit 98 after 20 s)
//   file PATH TEXT       writes TEXT into PATH
//   close                closes standard output and standard error
//   sleep MS             pauses
//   stdin                writes "stdin N\n", N the bytes one read of standard input gave
//   self                 writes the program's own path (as the platform layer
//                        tells it) and a line feed
//   startup              Windows: writes "show N\n" with the show state the
//                        starter asked for, or "show default\n"
//   args ARG...          writes "[ARG]\n" for each remaining argument, in one write
//   exit N               ends at once with exit code N (the end of the list: 0)
#include "module_path.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace {

std::string Unescape(const std::string& text)
{
    std::string bytes;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\' || i + 1 == text.size()) {
            bytes += text[i];
            continue;
        }
        switch (text[++i]) {
        case 'n': bytes += '\n'; break;
        case 'r': bytes += '\r'; break;
        case '0': bytes += '\0'; break;
        default: bytes += text[i]; break;
        }
    }
    return bytes;
}

// One write of the whole text, so that it reaches the pipe as one piece.
void Write(bool toError, const std::string& bytes)
{
#ifdef _WIN32
    DWORD written = 0;
    WriteFile(GetStdHandle(toError ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE), bytes.data(),
              static_cast<DWORD>(bytes.size()), &written, nullptr);
#else
    if (write(toError ? 2 : 1, bytes.data(), bytes.size()) < 0)
        std::exit(97);
#endif
}

void CloseOutput()
{
#ifdef _WIN32
    CloseHandle(GetStdHandle(STD_OUTPUT_HANDLE));
    CloseHandle(GetStdHandle(STD_ERROR_HANDLE));
#else
    close(1);
    close(2);
#endif
}

long ReadInput()
{
    char buffer[64];
#ifdef _WIN32
    DWORD got = 0;
    if (!ReadFile(GetStdHandle(STD_INPUT_HANDLE), buffer, sizeof buffer, &got, nullptr))
        return 0;
    return static_cast<long>(got);
#else
    const ssize_t got = read(0, buffer, sizeof buffer);
    return got < 0 ? 0 : static_cast<long>(got);
#endif
}

std::string ShowState()
{
#ifdef _WIN32
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    GetStartupInfoW(&startup);
    if ((startup.dwFlags & STARTF_USESHOWWINDOW) == 0)
        return "default";
    return std::to_string(startup.wShowWindow);
#else
    return "default";
#endif
}

int Run(const std::vector<std::string>& actions)
{
    namespace fs = std::filesystem;
    for (std::size_t i = 0; i < actions.size(); ++i) {
        const std::string& action = actions[i];
        // The operand after the action, or an empty one past the end.
        auto next = [&] { return ++i < actions.size() ? actions[i] : std::string(); };
        if (action == "out" || action == "err") {
            Write(action == "err", Unescape(next()));
        } else if (action == "wait") {
            const fs::path path = fs::u8path(next());
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
            while (!fs::exists(path)) {
                if (std::chrono::steady_clock::now() > deadline)
                    return 98;
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        } else if (action == "file") {
            const fs::path path = fs::u8path(next());
            std::ofstream(path, std::ios::binary) << Unescape(next());
        } else if (action == "close") {
            CloseOutput();
        } else if (action == "sleep") {
            std::this_thread::sleep_for(std::chrono::milliseconds(std::atol(next().c_str())));
        } else if (action == "stdin") {
            Write(false, "stdin " + std::to_string(ReadInput()) + "\n");
        } else if (action == "self") {
            Write(false, ModuleFileName() + "\n");
        } else if (action == "startup") {
            Write(false, "show " + ShowState() + "\n");
        } else if (action == "args") {
            std::string lines;
            while (++i < actions.size())
                lines += "[" + actions[i] + "]\n";
            Write(false, lines);
        } else if (action == "exit") {
            return std::atoi(next().c_str());
        } else {
            Write(true, "job_child: unknown action " + action + "\n");
            return 99;
        }
    }
    return 0;
}

} // namespace

#ifdef _WIN32
// Wide arguments, so that every text arrives whole on any code page.
int wmain(int argc, wchar_t** argv)
{
    std::vector<std::string> actions;
    for (int i = 1; i < argc; ++i) {
        const int length = WideCharToMultiByte(CP_UTF8, 0, argv[i], -1, nullptr, 0, nullptr, nullptr);
        std::string text(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
        WideCharToMultiByte(CP_UTF8, 0, argv[i], -1, text.data(), length, nullptr, nullptr);
        text.pop_back();
        actions.push_back(text);
    }
    return Run(actions);
}
#else
int main(int argc, char** argv)
{
    return Run(std::vector<std::string>(argv + 1, argv + argc));
}
#endif
