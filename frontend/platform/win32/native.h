// Backend-internal: the Win32 calls the dialog side of the layer makes, in plain
// C++ types. The system's headers define names that clash with the layer's own
// (TRUE, IDOK, MSG, DWORD, ...), so only the native_*.cpp files include them;
// the layer's files see this header. Texts are UTF-8 here and UTF-16 at the
// system calls.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

struct HWND__;

namespace native {

using Window = HWND__*;
using Handle = void*;   // a menu, an icon or a device context

// Message numbers of the system that the layer itself does not name.
constexpr unsigned kGetTextLength = 0x000E;   // WM_GETTEXTLENGTH
// The initialisation data names CB_ADDSTRING by its older number (0x0403).
constexpr unsigned kCbAddString = 0x0143;
constexpr unsigned kCbGetCount = 0x0146;
constexpr unsigned kCbGetCurSel = 0x0147;
constexpr unsigned kCbSetCurSel = 0x014E;
constexpr unsigned kPbmSetRange32 = 0x0406;
constexpr unsigned kPbmSetPos = 0x0402;
constexpr unsigned kPbmGetPos = 0x0408;
constexpr unsigned kInitDialog = 0x0110;      // WM_INITDIALOG
// Our own message to a dialog: run the delivered call at lParam.
constexpr unsigned kDeliverCall = 0x8000 + 1;   // WM_APP + 1

// What the dialog procedure hands to the layer. Returns true when the layer
// handled the message, with its result in *result.
using MessageHandler = std::function<bool(Window window, unsigned message, std::uintptr_t wParam,
                                          std::intptr_t lParam, std::intptr_t* result)>;

// Loads the version-6 common controls (the progress bar's class among them).
void InitControls();

// Creates a modeless dialog from an in-memory extended template, owned by
// owner. Every message of the dialog reaches handler first; WM_INITDIALOG
// arrives while this call runs. Null when the system refuses the template.
Window CreateDialogFromTemplate(const std::vector<std::uint8_t>& image, Window owner,
                                MessageHandler* handler);
void Destroy(Window window);

// Runs messages until *ended: messages for the dialog and its controls pass
// filter first (true drops them), then the dialog manager's keyboard handling.
// A quit message ends the loop too and is posted again for the outer loop.
struct QueuedMessage {
    Window window;
    unsigned message;
    std::uintptr_t wParam;
    std::intptr_t lParam;
};
void RunModalLoop(Window dialog, const bool* ended,
                  const std::function<bool(const QueuedMessage&)>& filter);
// One round of that loop without waiting: the messages queued now, until
// *ended. False when a quit message came (it is posted again).
bool RunQueuedMessages(Window dialog, const bool* ended,
                       const std::function<bool(const QueuedMessage&)>& filter);
// Wakes the loop of window's thread, so that it looks at *ended again.
void Wake(Window window);

// Lets the messages that other threads send to this thread's windows run, until
// done() holds; posted messages wait.
void RunSentMessagesUntil(const std::function<bool()>& done);

std::intptr_t Send(Window window, unsigned message, std::uintptr_t wParam,
                   std::intptr_t lParam);
void Post(Window window, unsigned message, std::uintptr_t wParam, std::intptr_t lParam);
// Sends a text-carrying message (CB_ADDSTRING, WM_SETTEXT) with text in UTF-16.
std::intptr_t SendTextMessage(Window window, unsigned message, const std::string& text);
std::intptr_t DefaultWindowProcedure(Window window, unsigned message, std::uintptr_t wParam,
                                     std::intptr_t lParam);

std::string Text(Window window);
bool SetText(Window window, const std::string& text);
bool Enable(Window window, bool enable);   // true when it was disabled
bool IsEnabled(Window window);
void Show(Window window, bool show);
void Focus(Window window);
bool IsMinimised(Window window);
Window Parent(Window window);
Window DialogItem(Window dialog, int id);
int ControlId(Window window);
std::string ClassName(Window window);
// Left, top, right, bottom of the client area.
std::vector<int> ClientRect(Window window);
// Dialog units to pixels by the dialog's font; false when window is no dialog.
bool DialogUnitsToPixels(Window dialog, int* left, int* top, int* right, int* bottom);

// Gives control the name assistive technology reads (none when empty) and,
// for the status line, the status bar's role, by dynamic annotation of its
// MSAA properties; false when the system refuses.
bool Annotate(Window control, const std::string& name, bool statusLine);
// Removes what Annotate gave control.
void ClearAnnotation(Window control);

// The system menu, or the menu restored to the standard entries (null).
Handle SystemMenu(Window window, bool revert);
bool AppendMenuItem(Handle menu, unsigned flags, unsigned id, const char* text);

// The program's icon resource id as a shared icon of the system, or null.
Handle LoadProgramIcon(int id);
int SystemMetric(int index);

// Painting while a window handles WM_PAINT.
struct Paint {
    Window window = nullptr;
    Handle dc = nullptr;
    std::vector<std::uint8_t> state;   // the system's paint record
};
void StartPaint(Window window, Paint* paint);
void FinishPaint(Paint* paint);
bool DrawIconAt(Handle dc, int x, int y, Handle icon);

int AskMessageBox(Window owner, const std::string& text, const std::string& caption,
               unsigned type);

// The open-file dialog: the chosen path, or none when cancelled.
struct OpenFileRequest {
    Window owner;
    std::string defaultExt;
    std::string fileName;
    unsigned long flags;
    std::vector<std::pair<std::string, std::string>> filters;
};
std::optional<std::string> ChooseOpenFile(const OpenFileRequest& request);

// The shell's verb on a file; true when the shell reports success.
bool ExecuteShell(Window owner, const std::string& verb, const std::string& file,
                  const std::string& parameters, const std::string& directory,
                  int showCommand);

} // namespace native
