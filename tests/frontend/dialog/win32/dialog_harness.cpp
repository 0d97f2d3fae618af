// The harness on the Win32 dialogs: controls are found by id in the innermost
// dialog of the test's thread and driven by the messages a user's actions send.
#include "dialog_harness.h"

#include "harness_native.h"
#include "messages.h"
#include "ui_delivery.h"

#include <gtest/gtest.h>

namespace {

constexpr int kPatienceMs = 20000;
constexpr unsigned BM_CLICK = 0x00F5;
constexpr unsigned kDialogItself = 0;   // id 0 names the dialog itself

native::Window Item(int id)
{
    const native::Window dialog = ActiveDialogWindowOfThisThread();
    if (!dialog)
        return nullptr;
    return id == kDialogItself ? dialog : native::DialogItem(dialog, id);
}

} // namespace

int WithDialogSystem(int, char**, const std::function<int()>& body)
{
    native::InitControls();
    return body();
}

int RunModal(CDialog& dialog, const std::function<void()>& body)
{
    const unsigned watchdog = harness_native::StartTimer(kPatienceMs, [&dialog] {
        ADD_FAILURE() << "the dialog was still open";
        dialog.EndDialog(-2);
    });
    Later(body);
    const int result = dialog.DoModal();
    harness_native::CancelTimer(watchdog);
    return result;
}

void Later(const std::function<void()>& fn)
{
    harness_native::StartTimer(0, fn);
}

void SpinEvents()
{
    harness_native::PumpMessages();
}

void Click(int id)
{
    const native::Window button = Item(id);
    ASSERT_NE(button, nullptr) << id;
    // A disabled button takes no click.
    if (native::IsEnabled(button))
        native::Send(button, BM_CLICK, 0, 0);
}

void TypeText(int id, const std::string& text)
{
    const native::Window edit = Item(id);
    ASSERT_NE(edit, nullptr) << id;
    native::SetText(edit, text);
}

void SelectWithKeys(int id, int index)
{
    const native::Window combo = Item(id);
    ASSERT_NE(combo, nullptr) << id;
    native::Focus(combo);
    for (int guard = 0; guard < 100; ++guard) {
        const auto current = native::Send(combo, native::kCbGetCurSel, 0, 0);
        if (current == index)
            return;
        native::Send(combo, WM_KEYDOWN, current < index ? VK_DOWN : VK_UP, 0);
    }
    ADD_FAILURE() << "drop-down list " << id << " did not reach item " << index;
}

std::string TextOf(int id)
{
    const native::Window window = Item(id);
    return window ? native::Text(window) : std::string();
}

bool IsEnabled(int id)
{
    const native::Window window = Item(id);
    return window && native::IsEnabled(window);
}

int BarPosition(int id)
{
    const native::Window bar = Item(id);
    return bar ? static_cast<int>(native::Send(bar, native::kPbmGetPos, 0, 0)) : -1;
}

void RecordBarPositions(int id, std::vector<int>* positions)
{
    const native::Window bar = Item(id);
    ASSERT_NE(bar, nullptr) << id;
    harness_native::WatchBarPositions(bar, [positions](int value) { positions->push_back(value); });
}

void PressCloseBox()
{
    const native::Window dialog = Item(kDialogItself);
    ASSERT_NE(dialog, nullptr);
    native::Send(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
}
