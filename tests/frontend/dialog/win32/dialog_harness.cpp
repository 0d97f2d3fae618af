// The harness on the Win32 dialogs: controls are found by id in the innermost
// dialog of the test's thread and driven by the messages a user's actions send.
#include "dialog_harness.h"

#include "dialog_runs.h"
#include "handles.h"
#include "harness_native.h"
#include "messages.h"
#include "wait.h"
#include "win32_delivery.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

constexpr unsigned BM_CLICK = 0x00F5;
constexpr unsigned kKeyUp = 0x0101;      // WM_KEYUP
constexpr unsigned kSysKeyUp = 0x0105;   // WM_SYSKEYUP
constexpr unsigned kCbShowDropDown = 0x014F;
constexpr unsigned kCbGetDroppedState = 0x0157;
constexpr unsigned kDialogItself = 0;   // id 0 names the dialog itself

// Looked up afresh on each call, so no handle is kept past its dialog. Callers take null to mean
// either that no dialog is running or that it has no such control.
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
    // Comes before body so that it precedes the first dialog. The command line is not used here.
    native::InitControls();
    return body();
}

int RunModal(CDialog& dialog, const std::function<void()>& body)
{
    const DialogRun run(dialog);
    unsigned watchdog = 0;
    std::function<void(bool)> step = [&](bool first) {
        WatchdogStep(first);
        watchdog = harness_native::StartTimer(kWatchdogStepMs, [&] { step(false); });
    };
    watchdog = harness_native::StartTimer(kPatienceMs, [&] { step(true); });
    RunBody runBody(dialog, body);
    // Cancelled after the run too: a dialog that never opened must not leave
    // it to a later loop.
    const unsigned start = harness_native::StartTimer(0, [&] { runBody(); });
    const int result = dialog.DoModal();
    harness_native::CancelTimer(start);
    harness_native::CancelTimer(watchdog);
    return runBody.Check(result);
}

void Later(const std::function<void()>& fn)
{
    // Runs from whichever message loop is next to dispatch timers, a message box's own loop
    // included. A test therefore queues its answer here before the click that opens the box.
    harness_native::StartTimer(0, fn);
}

void SpinEvents()
{
    // The innermost dialog's messages take the road its modal loop gives them:
    // its key filter, then the dialog manager.
    const native::Window dialog = ActiveDialogWindowOfThisThread();
    CWnd* window = dialog ? AttachedWindow(dialog) : nullptr;
    // Nothing sets this flag, so it never tells the run below to stop early.
    const bool ended = false;
    if (window)
        native::RunQueuedMessages(dialog, &ended, [window](const native::QueuedMessage& queued) {
            // The filter's answer says whether the window has consumed the message: TRUE from
            // PreTranslateMessage keeps it from going further.
            MSG msg{queued.window, queued.message, queued.wParam, queued.lParam};
            return window->PreTranslateMessage(&msg) != FALSE;
        });
    // Runs with or without a dialog, so events still move when none is open.
    harness_native::PumpMessages();
}

namespace {

// Posts key's press and release to control, then lets events run. With Alt the
// key is a system key, its context code (bit 29) set; a key sent to a window
// without the focus (system) is a system key too, without that code; the keypad's Enter is an
// extended key (bit 24). Shift and Alt are held in the thread's key state, where the
// dialog manager (Shift) and the system's Alt+F4 look for them.
void PostKey(native::Window control, WPARAM key, unsigned flags, bool system = false)
{
    const bool alt = (flags & kWithAlt) != 0;
    std::intptr_t data = 1;
    if (alt)
        data |= 1 << 29;
    if (flags & kFromKeypad)
        data |= 1 << 24;
    system = system || alt;
    native::Post(control, system ? WM_SYSKEYDOWN : WM_KEYDOWN, key, data);
    native::Post(control, system ? kSysKeyUp : kKeyUp, key, data | (3 << 30));
    const bool shift = (flags & kWithShift) != 0;
    if (shift)
        harness_native::HoldShift(true);
    if (alt)
        harness_native::HoldAlt(true);
    for (int i = 0; i < 5; ++i)
        SpinEvents();
    if (alt)
        harness_native::HoldAlt(false);
    if (shift)
        harness_native::HoldShift(false);
}

} // namespace

void PressKey(int id, WPARAM key, unsigned flags)
{
    if (!DialogStillOpen("a key", id))
        return;
    const native::Window control = Item(id);
    ASSERT_NE(control, nullptr) << id;
    // The focus moves first, so the key arrives at a control that has it, as with a user's typing.
    native::Focus(control);
    PostKey(control, key, flags);
}

void PressKeyOnFocus(WPARAM key, unsigned flags)
{
    if (!DialogStillOpen("a key", 0))
        return;
    // With no window focused the system sends the keys to the active window
    // as system keys.
    const native::Window focused = harness_native::FocusedWindow();
    if (focused)
        PostKey(focused, key, flags);
    else
        PostKey(Item(kDialogItself), key, flags, true);
}

void OpenList(int id)
{
    if (!DialogStillOpen("opening the list", id))
        return;
    const native::Window combo = Item(id);
    ASSERT_NE(combo, nullptr) << id;
    native::Focus(combo);
    // Sent, not posted: the combo box has handled it when the call returns, so no wait follows.
    native::Send(combo, kCbShowDropDown, TRUE, 0);
}

bool IsListOpen(int id)
{
    const native::Window combo = Item(id);
    return combo && native::Send(combo, kCbGetDroppedState, 0, 0) != 0;
}

OpenListSeen SeenOpenList(int id)
{
    const native::Window combo = Item(id);
    if (!combo)
        return OpenListSeen{};
    const harness_native::ListView list = harness_native::DroppedList(combo);
    // The values are positional and must follow the order of the fields in OpenListSeen.
    return OpenListSeen{list.top, list.boxBottom, list.itemsShown, list.scrollBar};
}

bool WaitUntilActive()
{
    return WaitFor([] { return Item(kDialogItself) && harness_native::ActiveWindow() == Item(kDialogItself); },
                   SpinEvents);
}

int FocusedId()
{
    const native::Window focused = harness_native::FocusedWindow();
    const native::Window dialog = Item(kDialogItself);
    if (!dialog)
        return -1;
    return !focused || focused == dialog ? 0 : native::ControlId(focused);
}

CRect ControlRect(int id)
{
    const native::Window control = Item(id);
    const native::Window dialog = Item(kDialogItself);
    if (!control || !dialog)
        return CRect{};
    // Four values relative to the dialog's client area, in the order left, top, right, bottom that
    // CRect takes.
    const std::vector<int> r = harness_native::RectInClient(dialog, control);
    return CRect{r[0], r[1], r[2], r[3]};
}

std::vector<std::string> SystemMenuTexts()
{
    const native::Window dialog = Item(kDialogItself);
    return dialog ? harness_native::MenuTexts(native::SystemMenu(dialog, false))
                  : std::vector<std::string>();
}

void ChooseSystemMenuEntry(int position)
{
    if (!DialogStillOpen("a menu entry", 0))
        return;
    const native::Window dialog = Item(kDialogItself);
    ASSERT_NE(dialog, nullptr);
    // What the menu sends when the entry is clicked.
    const unsigned id = harness_native::MenuEntryId(native::SystemMenu(dialog, false), position);
    // Sent, so the command has been handled on return; an entry that opens a modal dialog blocks
    // here until that dialog ends, and its answer has to be queued with Later beforehand.
    native::Send(dialog, WM_SYSCOMMAND, id, 0);
}

bool IsSystemMenuOpen()
{
    return harness_native::InMenuMode();
}

void CloseSystemMenu()
{
    harness_native::EndMenus();
}

void RightClickCaption()
{
    if (!DialogStillOpen("a right click", 0))
        return;
    const native::Window dialog = Item(kDialogItself);
    ASSERT_NE(dialog, nullptr);
    harness_native::RightClickCaption(dialog);
}

std::vector<std::string> StaticTexts()
{
    const native::Window dialog = Item(kDialogItself);
    return dialog ? harness_native::StaticTexts(dialog) : std::vector<std::string>();
}

LRESULT ShownIcon(CDialog& dialog)
{
    // A dialog whose window does not exist has no icon to ask for and gives 0.
    return dialog.GetSafeHwnd() ? harness_native::BigIcon(dialog.GetSafeHwnd()) : 0;
}

void Click(int id)
{
    if (!DialogStillOpen("a click", id))
        return;
    // The click below is sent and returns only after its handlers, so a button that opens a modal
    // box blocks until the box is answered.
    const native::Window button = Item(id);
    ASSERT_NE(button, nullptr) << id;
    // A disabled button takes no click.
    if (native::IsEnabled(button))
        native::Send(button, BM_CLICK, 0, 0);
}

void TypeText(int id, const std::string& text)
{
    if (!DialogStillOpen("typing", id))
        return;
    const native::Window edit = Item(id);
    ASSERT_NE(edit, nullptr) << id;
    // Sets the whole text in one step, not key by key.
    native::SetText(edit, text);
}

void SelectWithKeys(int id, int index)
{
    if (!DialogStillOpen("selecting with keys", id))
        return;
    const native::Window combo = Item(id);
    ASSERT_NE(combo, nullptr) << id;
    native::Focus(combo);
    // The selection is read again before each key: from 0 to 3 takes three Downs and returns on
    // the fourth pass. The limit turns an index that the list does not have into a failure instead
    // of an endless loop.
    for (int guard = 0; guard < 100; ++guard) {
        const auto current = native::Send(combo, native::kCbGetCurSel, 0, 0);
        if (current == index)
            return;
        // Goes straight to the combo box, past the dialog's key filter and the dialog manager, so
        // the next pass already sees the new selection. With nothing selected current is -1, and
        // Down is sent.
        native::Send(combo, WM_KEYDOWN, current < index ? VK_DOWN : VK_UP, 0);
    }
    ADD_FAILURE() << "drop-down list " << id << " did not reach item " << index;
}

std::string TextOf(int id)
{
    // Id 0 gives the dialog's own window, so the text is its caption.
    const native::Window window = Item(id);
    return window ? native::Text(window) : std::string();
}

bool IsEnabled(int id)
{
    const native::Window window = Item(id);
    return window && native::IsEnabled(window);
}

void EnableControl(int id, bool enable)
{
    const native::Window window = Item(id);
    ASSERT_NE(window, nullptr) << id;
    native::Enable(window, enable);
}

int BarPosition(int id)
{
    const native::Window bar = Item(id);
    // -1 tells a missing bar from one standing at 0.
    return bar ? static_cast<int>(native::Send(bar, native::kPbmGetPos, 0, 0)) : -1;
}

void RecordBarPositions(int id, std::vector<int>* positions)
{
    const native::Window bar = Item(id);
    ASSERT_NE(bar, nullptr) << id;
    // Only the pointer is captured, so the vector must live for as long as the bar can still
    // report a position.
    harness_native::WatchBarPositions(bar, [positions](int value) { positions->push_back(value); });
}

void RecordEnabledStates(int id, std::vector<bool>* states)
{
    const native::Window window = Item(id);
    ASSERT_NE(window, nullptr) << id;
    harness_native::WatchEnabledStates(window, [states](bool enabled) { states->push_back(enabled); });
}

void PressCloseBox()
{
    if (!DialogStillOpen("the close box", 0))
        return;
    const native::Window dialog = Item(kDialogItself);
    ASSERT_NE(dialog, nullptr);
    // What the close box itself sends: the dialog's system command handler sees it first, and
    // default handling then turns it into WM_CLOSE.
    native::Send(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
}

bool LooksDefault(int id)
{
    // A button answers DLGC_DEFPUSHBUTTON while it has the style the dialog
    // manager gives the button it draws as default.
    constexpr unsigned kGetDialogCode = 0x0087;   // WM_GETDLGCODE
    constexpr std::intptr_t kDefPushButtonCode = 0x0010;
    const native::Window button = Item(id);
    // The answer is a set of flags, so it is masked: a default push button gives 0x2010, which
    // keeps 0x0010, while an ordinary one gives 0x2020 and leaves 0.
    return button && (native::Send(button, kGetDialogCode, 0, 0) & kDefPushButtonCode) != 0;
}

ScreenReaderSeen SeenByScreenReader(int id)
{
    const native::Window control = Item(id);
    if (!control)
        return ScreenReaderSeen{};
    const harness_native::AccessibleSeen seen = harness_native::Accessible(control);
    return ScreenReaderSeen{seen.found, seen.name, seen.shortcut};
}

namespace {

// A dialog window of ours, not a system box: the layer has attached it.
native::Window OpenBox()
{
    // System message boxes and dialogs share one window class, so the class alone cannot tell them
    // apart. The predicate marks the windows to pass over: those with an attached CWnd.
    return harness_native::FindMessageBox(
        [](native::Window window) { return AttachedWindow(window) != nullptr; });
}

} // namespace

std::optional<MessageBoxSeen> OpenMessageBox()
{
    const native::Window box = OpenBox();
    if (!box)
        return std::nullopt;
    MessageBoxSeen seen;
    seen.text = harness_native::MessageBoxText(box);
    seen.caption = native::Text(box);
    seen.answers = harness_native::MessageBoxButtons(box);
    // Sorted by id, OK (1) before Cancel (2), so a test can compare the list whatever the order on
    // screen.
    std::sort(seen.answers.begin(), seen.answers.end());
    seen.errorIcon = harness_native::MessageBoxShowsIcon(box);
    const native::Window owner = harness_native::Owner(box);
    // Without the null check, a box with no owner would count as owned when no dialog is running,
    // as both handles would be null.
    seen.ownedByDialog = owner != nullptr && owner == ActiveDialogWindowOfThisThread();
    return seen;
}

void AnswerMessageBox(int answer)
{
    // Found again here and not taken from OpenMessageBox, whose result holds no handle; a box that
    // has closed meanwhile fails the test.
    const native::Window box = OpenBox();
    ASSERT_NE(box, nullptr);
    harness_native::PressMessageBoxButton(box, answer);
}
