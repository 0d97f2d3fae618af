#include "dialog.h"

#include "menu.h"
#include "resources.h"
#include "styles.h"
#include "ui_delivery.h"
#include "win_app.h"
#include "window_handle.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDialog>
#include <QEventLoop>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>

#include <algorithm>

namespace {

// a * b / c rounded to nearest, as dialog units are converted.
int MulDiv(int a, int b, int c)
{
    const long long product = static_cast<long long>(a) * b;
    const long long half = c / 2;
    return static_cast<int>((product >= 0 ? product + half : product - half) / c);
}

// The virtual key of a key press, or 0 for keys the layer does not report.
WPARAM VirtualKey(int key)
{
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return VK_RETURN;
    case Qt::Key_Escape:
        return VK_ESCAPE;
    case Qt::Key_Space:
        return VK_SPACE;
    case Qt::Key_Tab:
        return VK_TAB;
    default:
        if ((key >= Qt::Key_0 && key <= Qt::Key_9) || (key >= Qt::Key_A && key <= Qt::Key_Z))
            return static_cast<WPARAM>(key);
        return 0;
    }
}

void SendCommand(HWND control, UINT code)
{
    control->dialog->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<UINT>(control->id), code),
                                 reinterpret_cast<LPARAM>(control));
}

// The progress bar tells its dialog before it paints itself (NM_CUSTOMDRAW);
// the bar then draws itself in the standard way.
class ProgressBar : public QProgressBar {
public:
    ProgressBar(HWND handle, QWidget* parent) : QProgressBar(parent), m_handle(handle) {}

protected:
    void paintEvent(QPaintEvent* event) override
    {
        NMHDR header{m_handle, static_cast<UINT>(m_handle->id), NM_CUSTOMDRAW};
        m_handle->dialog->SendMessage(WM_NOTIFY, static_cast<WPARAM>(m_handle->id),
                                      reinterpret_cast<LPARAM>(&header));
        QProgressBar::paintEvent(event);
    }

private:
    HWND m_handle;
};

} // namespace

// The dialog's window: routes closing, cancelling, painting, the system menu
// and the key filter to the CDialog.
class DialogWidget : public QDialog {
public:
    DialogWidget(CDialog* owner, QWidget* parent) : QDialog(parent), m_owner(owner) {}

    void reject() override
    {
        m_owner->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<UINT>(IDCANCEL), BN_CLICKED), 0);
    }

protected:
    void closeEvent(QCloseEvent* event) override
    {
        event->ignore();
        m_owner->SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
    }

    void paintEvent(QPaintEvent*) override { m_owner->SendMessage(WM_PAINT); }

    void contextMenuEvent(QContextMenuEvent* event) override
    {
        if (CMenu* menu = m_owner->GetSystemMenu(FALSE))
            menu->Popup(event->globalPos().x(), event->globalPos().y());
    }

    // Key presses for this dialog and its controls first reach the dialog's
    // PreTranslateMessage; Alt+Space then opens the system menu.
    bool eventFilter(QObject* target, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* widget = qobject_cast<QWidget*>(target);
        if (!widget || !Owns(widget))
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        const WPARAM virtualKey = VirtualKey(key->key());
        if (!virtualKey)
            return false;
        const bool alt = key->modifiers() & Qt::AltModifier;
        MSG msg{HandleOf(widget), alt ? WM_SYSKEYDOWN : WM_KEYDOWN, virtualKey, 0};
        if (m_owner->PreTranslateMessage(&msg))
            return true;
        if (alt && virtualKey == VK_SPACE) {
            if (CMenu* menu = m_owner->GetSystemMenu(FALSE)) {
                const QPoint corner = mapToGlobal(QPoint(0, 0));
                menu->Popup(corner.x(), corner.y());
                return true;
            }
        }
        return false;
    }

private:
    // Whether widget is this dialog, one of its controls or a control's popup
    // (not a dialog or menu of its own).
    bool Owns(const QWidget* widget) const
    {
        for (const QWidget* w = widget; w; w = w->parentWidget()) {
            if (w == this)
                return true;
            if (qobject_cast<const QDialog*>(w) || qobject_cast<const QMenu*>(w))
                return false;
        }
        return false;
    }

    HWND HandleOf(const QWidget* widget) const
    {
        const HWND dialog = m_owner->GetSafeHwnd();
        for (HWND control : dialog->controls)
            if (control->widget == widget || control->widget->isAncestorOf(widget))
                return control;
        return dialog;
    }

    CDialog* m_owner;
};

struct CDialog::Window {
    const DialogTemplate* dialogTemplate = nullptr;
    DialogWidget* widget = nullptr;
    std::vector<std::unique_ptr<HWND__>> handles;
    DialogLifePtr life;
    int baseX = 0;
    int baseY = 0;
    bool ended = false;
    QEventLoop loop;
};

namespace {

QWidget* CreateControl(const ControlRow& row, HWND handle, QWidget* parent)
{
    switch (row.controlClass) {
    case ControlClass::Button: {
        auto* button = new QPushButton(ToQString(row.text), parent);
        button->setAutoDefault(true);
        QObject::connect(button, &QPushButton::clicked, button,
                         [handle] { SendCommand(handle, BN_CLICKED); });
        return button;
    }
    case ControlClass::Edit: {
        auto* edit = new QLineEdit(ToQString(row.text), parent);
        edit->setFrame((row.style & WS_BORDER) != 0);
        return edit;
    }
    case ControlClass::Static: {
        auto* label = new QLabel(parent);
        if ((row.style & SS_TYPEMASK) == SS_ICON) {
            label->setPixmap(IconPixmap(FindIcon(row.iconId)));
        } else {
            label->setTextFormat(Qt::PlainText);
            label->setText(ToQString(row.text));
            label->setWordWrap(true);
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        }
        return label;
    }
    case ControlClass::ComboBox: {
        auto* combo = new QComboBox(parent);
        QObject::connect(combo, qOverload<int>(&QComboBox::activated), combo,
                         [handle] { SendCommand(handle, CBN_SELCHANGE); });
        return combo;
    }
    case ControlClass::ProgressBar: {
        auto* bar = new ProgressBar(handle, parent);
        bar->setRange(0, 100);
        bar->setValue(0);
        bar->setTextVisible(false);
        bar->setWindowTitle(ToQString(row.text));
        return bar;
    }
    }
    return nullptr;
}

Qt::FocusPolicy FocusPolicyOf(const ControlRow& row)
{
    if (row.controlClass == ControlClass::Static || row.controlClass == ControlClass::ProgressBar)
        return Qt::NoFocus;
    return (row.style & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus;
}

// Puts a control on its template rectangle, converted to pixels by dialog.
void PlaceControl(const ControlRow& row, QWidget* control, const CDialog& dialog)
{
    control->setObjectName(QString::number(row.id));
    control->setFocusPolicy(FocusPolicyOf(row));
    CRect rect{row.x, row.y, row.x + row.cx, row.y + row.cy};
    dialog.MapDialogRect(&rect);
    if (auto* combo = qobject_cast<QComboBox*>(control)) {
        // The template's height is the open list's; the closed box keeps the
        // height its font gives it.
        const int boxHeight = combo->sizeHint().height();
        const int itemHeight = QFontMetrics(control->font()).height();
        combo->setMaxVisibleItems(std::max(1, (rect.Height() - boxHeight) / itemHeight));
        rect.bottom = rect.top + boxHeight;
    } else if (auto* label = qobject_cast<QLabel*>(control); label && !label->pixmap().isNull()) {
        // An icon static takes the size of its icon.
        rect.right = rect.left + label->pixmap().width();
        rect.bottom = rect.top + label->pixmap().height();
    }
    control->setGeometry(rect.left, rect.top, rect.Width(), rect.Height());
}

} // namespace

CDialog::CDialog(UINT templateId, CWnd* parent) : m_templateId(templateId), m_pParentWnd(parent) {}

CDialog::~CDialog() = default;

BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_COMMAND(IDOK, &CDialog::OnOK)
    ON_COMMAND(IDCANCEL, &CDialog::OnCancel)
END_MESSAGE_MAP()

int CDialog::DoModal()
{
    const DialogTemplate* dialogTemplate = FindDialogTemplate(static_cast<int>(m_templateId));
    if (!dialogTemplate || m_window || !QApplication::instance())
        return -1;
    CreateDialogWindow(*dialogTemplate);
    m_result = -1;
    const BOOL focusFirstTabStop = OnInitDialog();
    if (!m_window->ended) {
        if (focusFirstTabStop)
            for (HWND control : m_hWnd->controls)
                if (control->widget->focusPolicy() == Qt::StrongFocus) {
                    control->widget->setFocus(Qt::TabFocusReason);
                    break;
                }
        m_window->widget->setWindowModality(Qt::ApplicationModal);
        m_window->widget->show();
        m_window->loop.exec(QEventLoop::DialogExec);
    }
    DestroyDialogWindow();
    return m_result;
}

void CDialog::CreateDialogWindow(const DialogTemplate& dialogTemplate)
{
    // Without a parent the running dialog owns this one.
    QWidget* parent = m_pParentWnd ? WidgetOf(m_pParentWnd->m_hWnd) : ActiveDialogWidget();
    m_window = std::make_unique<Window>();
    Window& window = *m_window;
    window.dialogTemplate = &dialogTemplate;
    window.widget = new DialogWidget(this, parent);
    DialogWidget* widget = window.widget;
    widget->setObjectName(QString("dialog%1").arg(dialogTemplate.id));

    // The template's font, or its metric-compatible stand-in, at the pixel size
    // its points have at 96 dots per inch; dialog units follow from its metrics.
    QFont font;
    font.setFamilies({ToQString(dialogTemplate.fontFace), "IPAPGothic"});
    font.setPixelSize(MulDiv(dialogTemplate.pointSize, 96, 72));
    widget->setFont(font);
    const QFontMetrics metrics(font);
    window.baseX = (metrics.horizontalAdvance("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")
                        / 26 + 1) / 2;
    window.baseY = metrics.height();

    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (dialogTemplate.style & WS_SYSMENU)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    widget->setWindowFlags(flags);
    widget->setWindowTitle(ToQString(dialogTemplate.caption));
    CRect size{0, 0, dialogTemplate.cx, dialogTemplate.cy};
    MapDialogRect(&size);
    widget->setFixedSize(size.Width(), size.Height());

    window.handles.push_back(std::make_unique<HWND__>());
    HWND self = window.handles.back().get();
    self->widget = widget;
    self->attached = this;
    m_hWnd = self;
    window.life = StartDialogLife(this, widget);
    std::atomic_store(&m_life, window.life);
    if (dialogTemplate.style & WS_SYSMENU)
        self->systemMenu = std::make_unique<CMenu>(this);

    QWidget* previousTabStop = nullptr;
    bool hasDefault = false;   // the first default button is the dialog's
    for (std::size_t i = 0; i < dialogTemplate.controlCount; ++i) {
        const ControlRow& row = dialogTemplate.controls[i];
        window.handles.push_back(std::make_unique<HWND__>());
        HWND handle = window.handles.back().get();
        handle->id = row.id;
        handle->dialog = this;
        handle->widget = CreateControl(row, handle, widget);
        self->controls.push_back(handle);
        PlaceControl(row, handle->widget, *this);

        QWidget* control = handle->widget;
        if (auto* button = qobject_cast<QPushButton*>(control);
            button && (row.style & 0x0F) == BS_DEFPUSHBUTTON && !hasDefault) {
            button->setDefault(true);
            hasDefault = true;
        }
        if (!(row.style & WS_VISIBLE))
            control->hide();
        if (row.style & WS_TABSTOP) {
            if (previousTabStop)
                QWidget::setTabOrder(previousTabStop, control);
            previousTabStop = control;
        }
    }
    qApp->installEventFilter(widget);
}

// Ends the run (if EndDialog did not), detaches every member and destroys the
// window with its controls.
void CDialog::DestroyDialogWindow()
{
    Window& window = *m_window;
    EndDialogLife(window.life, IsMainWindow());
    qApp->removeEventFilter(window.widget);
    for (auto& handle : window.handles) {
        if (handle->wrapper)
            handle->wrapper->Detach();
        if (handle->attached)
            handle->attached->Detach();
    }
    delete window.widget;
    m_window.reset();
}

void CDialog::EndDialog(int result)
{
    if (!OnOwnThread()) {
        SendCall([&] { EndDialog(result); });
        return;
    }
    m_result = result;
    if (!m_window || m_window->ended)
        return;
    m_window->ended = true;
    EndDialogLife(m_window->life, IsMainWindow());
    m_window->widget->hide();
    m_window->loop.exit();
}

bool CDialog::IsMainWindow() const
{
    const CWinApp* app = AfxGetApp();
    return app && app->m_pMainWnd == this;
}

void CDialog::MapDialogRect(CRect* rect) const
{
    if (!m_window)
        return;
    const int x = m_window->baseX;
    const int y = m_window->baseY;
    *rect = CRect{MulDiv(rect->left, x, 4), MulDiv(rect->top, y, 8), MulDiv(rect->right, x, 4),
                  MulDiv(rect->bottom, y, 8)};
}

BOOL CDialog::OnInitDialog()
{
    // The initialisation data fills the combo boxes in record order.
    bool failed = false;
    const DialogTemplate* dialogTemplate = m_window->dialogTemplate;
    for (std::size_t i = 0; i < dialogTemplate->initCount; ++i) {
        const DialogInitRecord& record = dialogTemplate->initData[i];
        QComboBox* combo = nullptr;
        for (HWND control : m_hWnd->controls)
            if (control->id == record.controlId)
                combo = qobject_cast<QComboBox*>(control->widget);
        if (record.message != CB_ADDSTRING || !combo) {
            failed = true;
            continue;
        }
        combo->addItem(ToQString(record.text));
    }
    if (failed || !UpdateData(FALSE)) {
        EndDialog(-1);
        return FALSE;
    }
    return TRUE;
}

void CDialog::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

void CDialog::OnPaint()
{
    Default();
}
