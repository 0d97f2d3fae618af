// The shell's "open" on Linux: the file goes to the desktop's launcher
// (xdg-open, found on PATH); when it cannot be handed on, or the launcher fails,
// a box with the system's reason, as the Windows shell shows its own.
// Linux only: on Windows the shell itself shows its boxes.
#include "dialog_harness.h"
#include "error_text.h"
#include "message_box.h"
#include "shell_execute.h"
#include "temp_dir.h"
#include "wait.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

// Each test runs with PATH holding only a directory of its own, where a test
// puts the launcher it wants; boxes are recorded, not shown.
class DesktopLauncherTest : public testing::Test {
protected:
    void SetUp() override
    {
        const char* path = std::getenv("PATH");
        savedPath = path ? path : "";
        setenv("PATH", bin.Path("bin").c_str(), 1);
        mkdir(bin.Path("bin").c_str(), 0700);
        SetMessageBoxHook([this](const MessageBoxRequest& request) {
            boxes.push_back(request);
            return IDOK;
        });
    }
    void TearDown() override
    {
        SetMessageBoxHook(nullptr);
        setenv("PATH", savedPath.c_str(), 1);
    }

    // A launcher that records its argument and then does what body says.
    void InstallLauncher(const std::string& body)
    {
        const std::string launcher = bin.Path("bin/xdg-open");
        std::ofstream(launcher) << "#!/bin/sh\nprintf '%s' \"$1\" > '" << bin.Path("opened")
                                << "'\n" << body << "\n";
        chmod(launcher.c_str(), 0700);
    }
    std::optional<std::string> Opened() const
    {
        std::ifstream file(bin.Path("opened"));
        if (!file)
            return std::nullopt;
        return std::string(std::istreambuf_iterator<char>(file), {});
    }
    // Lets the launcher end and its end be handled.
    void Settle()
    {
        ASSERT_TRUE(WaitFor([this] { return Opened().has_value(); }, SpinEvents));
        for (int i = 0; i < 100; ++i)
            SpinEvents();
    }

    TempDir bin;
    std::string savedPath;
    std::vector<MessageBoxRequest> boxes;
};

TEST_F(DesktopLauncherTest, NoLauncherShowsTheSystemsReason)
{
    EXPECT_FALSE(ShellExecute(nullptr, "open", "/music/take 1.wav", nullptr, nullptr, SW_SHOW));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "/music/take 1.wav");
    EXPECT_EQ(boxes[0].text, "xdg-open: " + SystemErrorText(ENOENT));
    EXPECT_EQ(boxes[0].type, MB_OK | MB_ICONERROR);
}

TEST_F(DesktopLauncherTest, EmptyNameIsNoFile)
{
    InstallLauncher("exit 0");
    EXPECT_FALSE(ShellExecute(nullptr, "open", "", nullptr, nullptr, SW_SHOW));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, SystemErrorText(ENOENT));
    EXPECT_FALSE(Opened().has_value());
}

// The launcher's outcome: its own message, or its exit status when it says
// nothing; no box when it opened the file.
TEST_F(DesktopLauncherTest, LauncherOutcome)
{
    const struct {
        const char* body;
        const char* box;   // null: none
    } cases[] = {
        {"exit 0", nullptr},
        {"echo \"xdg-open: no method available for opening '$1'\" >&2; exit 3",
         "xdg-open: no method available for opening '/music/take 1.wav'"},
        {"exit 4", "xdg-open: exit status 4"},
        {"kill -KILL $$", "xdg-open: ended by a signal"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        boxes.clear();
        std::remove(bin.Path("opened").c_str());
        InstallLauncher(c.body);
        EXPECT_TRUE(ShellExecute(nullptr, "open", "/music/take 1.wav", nullptr, nullptr, SW_SHOW));
        Settle();
        EXPECT_EQ(Opened(), "/music/take 1.wav");
        if (!c.box) {
            EXPECT_TRUE(boxes.empty());
            continue;
        }
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, c.box);
        EXPECT_EQ(boxes[0].caption, "/music/take 1.wav");
        EXPECT_EQ(boxes[0].owner, nullptr);
    }
}

// A relative name reaches the launcher as an absolute path.
TEST_F(DesktopLauncherTest, RelativeNameBecomesAbsolute)
{
    InstallLauncher("exit 0");
    ASSERT_TRUE(ShellExecute(nullptr, "open", "take.wav", nullptr, nullptr, SW_SHOW));
    Settle();
    const std::optional<std::string> opened = Opened();
    ASSERT_TRUE(opened.has_value());
    EXPECT_EQ(opened->front(), '/');
    EXPECT_EQ(opened->substr(opened->size() - 9), "/take.wav");
}

} // namespace
