#include "dialog.h"

#include "controls.h"
#include "dialog_image.h"
#include "handles.h"
#include "resources.h"
#include "win32_delivery.h"

// The system's side of a running dialog: its window, the handler its dialog
// procedure calls, and whether it has ended.
struct CDialog::Window {
    const DialogTemplate* dialogTemplate = nullptr;
    native::MessageHandler handler;
    HWND owner = nullptr;
    DialogLifePtr life;
    bool ended = false;
};

namespace {

// The messages the layer's message maps take; the dialog manager handles the rest.
bool IsMapped(UINT message)
{
    return message == WM_COMMAND || message == WM_NOTIFY || message == WM_SYSCOMMAND ||
           message == WM_PAINT || message == WM_QUERYDRAGICON || message == WM_DROPFILES;
}

// Gives the controls the names and roles of the template's accessibility rows
// (the system's own rule would name each control after the static before it),
// or takes them away again. Where the system refuses (Wine does), a control
// keeps the name the system gives it.
void AnnotateControls(const DialogTemplate& dialogTemplate, HWND dialog, bool clear)
{
    for (std::size_t i = 0; i < dialogTemplate.accessibleCount; ++i) {
        const AccessibleControl& row = dialogTemplate.accessible[i];
        const HWND control = native::DialogItem(dialog, row.controlId);
        if (control && clear)
            native::ClearAnnotation(control);
        else if (control)
            native::Annotate(control, row.name ? row.name : "", row.statusLine);
    }
}

} // namespace

CDialog::CDialog(UINT templateId, CWnd* parent) : m_templateId(templateId), m_pParentWnd(parent) {}

CDialog::~CDialog() = default;

int CDialog::DoModal()
{
    const DialogTemplate* dialogTemplate = FindDialogTemplate(static_cast<int>(m_templateId));
    if (!dialogTemplate || m_window)
        return -1;
    m_result = -1;
    CreateDialogWindow(*dialogTemplate);
    if (!m_hWnd) {
        m_window.reset();
        return -1;
    }
    Window& window = *m_window;
    if (!window.ended) {
        // Modal: the owner takes no input while this dialog runs.
        if (window.owner)
            native::Enable(window.owner, false);
        native::Show(m_hWnd, true);
        native::RunModalLoop(m_hWnd, &window.ended, [this](const native::QueuedMessage& queued) {
            MSG msg{queued.window, queued.message, queued.wParam, queued.lParam};
            return PreTranslateMessage(&msg) != FALSE;
        });
        if (window.owner)
            native::Enable(window.owner, true);
    }
    DestroyDialogWindow();
    return m_result;
}

// Creates the window from the template in memory. The dialog manager creates
// the controls in template order and then sends WM_INITDIALOG, which attaches
// this object and runs OnInitDialog.
void CDialog::CreateDialogWindow(const DialogTemplate& dialogTemplate)
{
    m_window = std::make_unique<Window>();
    Window& window = *m_window;
    window.dialogTemplate = &dialogTemplate;
    // Without a parent the running dialog owns this one.
    window.owner = m_pParentWnd ? m_pParentWnd->m_hWnd : ActiveDialogWindow();
    window.handler = [this](HWND hwnd, unsigned message, std::uintptr_t wParam,
                            std::intptr_t lParam, std::intptr_t* result) {
        if (message == native::kInitDialog) {
            Attach(hwnd);
            AnnotateControls(*m_window->dialogTemplate, hwnd, false);
            m_window->life = StartDialogLife(this, hwnd);
            std::atomic_store(&m_life, m_window->life);
            *result = OnInitDialog();
            return true;
        }
        if (message == native::kDeliverCall) {
            *result = RunDeliveredCall(m_window->life, lParam) ? 1 : 0;
            return true;
        }
        if (!IsMapped(message) || hwnd != m_hWnd)
            return false;
        *result = Dispatch(message, wParam, lParam);
        // The drag icon goes to the system as its own handle.
        if (message == WM_QUERYDRAGICON)
            *result = reinterpret_cast<std::intptr_t>(NativeIcon(reinterpret_cast<HICON>(*result)));
        return true;
    };
    const std::vector<std::uint8_t> image = DialogImage(dialogTemplate);
    if (!image.empty())
        native::CreateDialogFromTemplate(image, window.owner, &window.handler);
}

// Ends the run (if EndDialog did not), detaches every member and destroys the
// window with its controls.
void CDialog::DestroyDialogWindow()
{
    Window& window = *m_window;
    if (window.life)
        EndDialogLife(window.life, IsMainWindow());
    const HWND hwnd = m_hWnd;
    AnnotateControls(*window.dialogTemplate, hwnd, true);
    ReleaseWindowObjects(hwnd);
    native::Destroy(hwnd);
    m_window.reset();
}

void CDialog::LeaveModalLoop()
{
    m_window->ended = true;
    native::Show(m_hWnd, false);
    native::Wake(m_hWnd);
}

void CDialog::MapDialogRect(CRect* rect) const
{
    if (m_hWnd)
        native::DialogUnitsToPixels(m_hWnd, &rect->left, &rect->top, &rect->right, &rect->bottom);
}

BOOL CDialog::OnInitDialog()
{
    // The initialisation data fills the combo boxes in record order.
    bool failed = false;
    const DialogTemplate* dialogTemplate = m_window->dialogTemplate;
    for (std::size_t i = 0; i < dialogTemplate->initCount; ++i) {
        const DialogInitRecord& record = dialogTemplate->initData[i];
        const HWND control = native::DialogItem(m_hWnd, record.controlId);
        if (record.message != CB_ADDSTRING || !control ||
            native::ClassName(control) != "ComboBox" ||
            native::SendTextMessage(control, native::kCbAddString, record.text) < 0) {
            failed = true;
            continue;
        }
    }
    if (failed || !UpdateData(FALSE)) {
        EndDialog(-1);
        return FALSE;
    }
    return TRUE;
}

