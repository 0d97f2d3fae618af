#include "dialog.h"

#include "accessibility.h"
#include "dialog_manager.h"
#include "fixed_frame.h"
#include "menu.h"
#include "list_keys.h"
#include "resources.h"
#include "styles.h"
#include "qt_delivery.h"
#include "virtual_key.h"
#include "window_handle.h"

#include <QAbstractItemView>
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
#include <QProxyStyle>
#include <QPushButton>

#include <algorithm>
#include <optional>

namespace {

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

// Asks the style for a list that opens below its box, as a drop-down list's
// does (some styles lay the list over the box instead and show every item).
class ListBelowStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returned) const override
    {
        if (hint == QStyle::SH_ComboBox_Popup)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }
};

// A drop-down list as common controls 6 draw it: the open list shows up to 30
// items before it scrolls (CB_SETMINVISIBLE's default), whatever height the
// template gives, and below that it is as high as its items.
class DropDownList : public QComboBox {
public:
    static constexpr int kVisibleItems = 30;

    explicit DropDownList(QWidget* parent) : QComboBox(parent)
    {
        // One style for every list, living as long as the toolkit's application.
        static ListBelowStyle* const style = [] {
            auto* made = new ListBelowStyle;
            made->setParent(qApp);
            return made;
        }();
        setStyle(style);
        setMaxVisibleItems(kVisibleItems);
    }
};

// The controls in template order as the dialog manager's rules see them.
std::vector<dialog_manager::Control> ControlStates(const std::vector<HWND>& controls,
                                                   const QWidget* dialog)
{
    std::vector<dialog_manager::Control> states;
    for (HWND control : controls) {
        const auto* combo = qobject_cast<const QComboBox*>(control->widget);
        states.push_back({control->row, control->widget->isVisibleTo(dialog),
                          control->widget->isEnabled(), combo && combo->view()->isVisible()});
    }
    return states;
}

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

    // Key presses for this dialog and its controls, an open list included, first
    // reach the dialog's PreTranslateMessage; the keys it lets through get the
    // dialog manager's handling, then the control's own.
    bool eventFilter(QObject* target, QEvent* event) override
    {
        const bool shortcutStage = event->type() == QEvent::ShortcutOverride;
        if (!shortcutStage && event->type() != QEvent::KeyPress)
            return false;
        auto* widget = qobject_cast<QWidget*>(target);
        if (!widget || !Owns(widget))
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        const WPARAM virtualKey = VirtualKey(key->key());
        if (!virtualKey)
            return false;
        const bool alt = key->modifiers() & Qt::AltModifier;
        const bool shift = (key->modifiers() & Qt::ShiftModifier) || key->key() == Qt::Key_Backtab;
        const KeyPress press{widget, key->key(), key->modifiers()};

        // Some controls act on a key before it is pressed (an open list takes Enter
        // and Esc then), so the filter decides at that stage; the press that
        // follows keeps that decision.
        bool filtered;
        if (!shortcutStage && m_decided && m_decided->press == press) {
            filtered = m_decided->filtered;
        } else {
            MSG msg{HandleOf(widget), alt ? WM_SYSKEYDOWN : WM_KEYDOWN, virtualKey, 0};
            filtered = m_owner->PreTranslateMessage(&msg) != FALSE;
        }
        if (shortcutStage) {
            m_decided = Decision{press, filtered};
            return filtered;
        }
        m_decided.reset();
        return filtered || DialogManagerKey(widget, dialog_manager::Key{virtualKey, alt, shift});
    }

private:
    struct KeyPress {
        const QWidget* widget;
        int key;
        Qt::KeyboardModifiers modifiers;
        bool operator==(const KeyPress& other) const
        {
            return widget == other.widget && key == other.key && modifiers == other.modifiers;
        }
    };
    struct Decision {
        KeyPress press;
        bool filtered;
    };

    // The dialog manager's handling of a key the filter let through; true when
    // the key was used up here, false when it goes on to the control.
    bool DialogManagerKey(QWidget* widget, const dialog_manager::Key& key)
    {
        const std::vector<HWND>& controls = m_owner->GetSafeHwnd()->controls;
        std::vector<dialog_manager::Control> states = ControlStates(controls, this);
        const auto at = std::find(controls.begin(), controls.end(), HandleOf(widget));
        const std::size_t focused = at == controls.end()
                                        ? dialog_manager::kNone
                                        : static_cast<std::size_t>(at - controls.begin());
        // A key that an open list got was pressed there, also when the toolkit
        // has closed the list on the way (F4, at the shortcut stage).
        if (const auto* combo = focused == dialog_manager::kNone
                                    ? nullptr
                                    : qobject_cast<const QComboBox*>(controls[focused]->widget);
            combo && widget->window() == combo->view()->window() && widget->window() != window())
            states[focused].listOpen = true;
        switch (dialog_manager::ActionOf(states, focused, key)) {
        case dialog_manager::KeyAction::Control:
            return false;
        case dialog_manager::KeyAction::Nothing:
            return true;
        case dialog_manager::KeyAction::SystemMenu:
            if (CMenu* menu = m_owner->GetSystemMenu(FALSE)) {
                const QPoint corner = mapToGlobal(QPoint(0, 0));
                menu->Popup(corner.x(), corner.y());
                return true;
            }
            return false;
        case dialog_manager::KeyAction::MoveInGroup:
        case dialog_manager::KeyAction::MoveTab: {
            const std::size_t next = dialog_manager::FocusAfter(states, focused, key);
            if (next != focused && next != dialog_manager::kNone)
                controls[next]->widget->setFocus(
                    key.virtualKey != VK_TAB ? Qt::OtherFocusReason
                                             : key.shift ? Qt::BacktabFocusReason : Qt::TabFocusReason);
            return true;
        }
        case dialog_manager::KeyAction::PressDefault: {
            const std::size_t button = dialog_manager::ShownDefault(states, focused);
            if (button != dialog_manager::kNone && states[button].enabled)
                static_cast<QPushButton*>(controls[button]->widget)->click();
            return true;
        }
        case dialog_manager::KeyAction::Cancel:
            reject();
            return true;
        case dialog_manager::KeyAction::Close:
            m_owner->SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
            return true;
        }
        return false;
    }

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

    // The control widget belongs to (a drop-down list's for its open list, a
    // window of its own), else the dialog.
    HWND HandleOf(const QWidget* widget) const
    {
        const HWND dialog = m_owner->GetSafeHwnd();
        for (HWND control : dialog->controls) {
            if (control->widget == widget || control->widget->isAncestorOf(widget))
                return control;
            const auto* combo = qobject_cast<const QComboBox*>(control->widget);
            if (combo && combo->view()->window() == widget->window())
                return control;
        }
        return dialog;
    }

    CDialog* m_owner;
    std::optional<Decision> m_decided;   // the filter's decision on the key being pressed
};

// A running dialog's window, built in three steps from its template.
struct CDialog::Window {
    // The dialog's own window: owner, font and base units, frame, caption, size.
    void CreateFrame(CDialog& owner);
    // Binds the dialog object to its window, starts the run's life and makes the
    // system menu.
    void AttachFrame(CDialog& owner);
    // One control, in template order: made, placed and chained into the tab
    // order.
    void AddControl(CDialog& owner, const ControlRow& row);

    const DialogTemplate* dialogTemplate = nullptr;
    DialogWidget* widget = nullptr;
    std::vector<std::unique_ptr<HWND__>> handles;
    DialogLifePtr life;
    dialog_manager::BaseUnits baseUnits{0, 0};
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
        auto* combo = new DropDownList(parent);
        QObject::connect(combo, qOverload<int>(&QComboBox::activated), combo,
                         [handle] { SendCommand(handle, CBN_SELCHANGE); });
        UseListKeys(combo, [handle] { SendCommand(handle, CBN_SELCHANGE); });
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
    // Origin and size are converted each on its own, as the dialog manager does.
    CRect units{row.x, row.y, row.cx, row.cy};
    dialog.MapDialogRect(&units);
    CRect rect{units.left, units.top, units.left + units.right, units.top + units.bottom};
    if (qobject_cast<QComboBox*>(control)) {
        // The template's height is the open list's, which the items size
        // instead; the closed box is as high as the system's.
        CRect box{0, 0, 0, dialog_manager::kDropDownBoxUnits};
        dialog.MapDialogRect(&box);
        rect.bottom = rect.top + box.bottom;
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

int CDialog::DoModal()
{
    const DialogTemplate* dialogTemplate = FindDialogTemplate(static_cast<int>(m_templateId));
    if (!dialogTemplate || m_window || !QApplication::instance())
        return -1;
    CreateDialogWindow(*dialogTemplate);
    m_result = -1;
    const BOOL focusFirstTabStop = OnInitDialog();
    if (!m_window->ended) {
        const std::vector<HWND>& controls = m_hWnd->controls;
        const std::size_t first = dialog_manager::NextTabStop(
            ControlStates(controls, m_window->widget), dialog_manager::kNone, true);
        if (focusFirstTabStop && first != dialog_manager::kNone)
            controls[first]->widget->setFocus(Qt::TabFocusReason);
        m_window->widget->setWindowModality(Qt::ApplicationModal);
        m_window->widget->show();
        m_window->loop.exec(QEventLoop::DialogExec);
    }
    DestroyDialogWindow();
    return m_result;
}

void CDialog::CreateDialogWindow(const DialogTemplate& dialogTemplate)
{
    m_window = std::make_unique<Window>();
    Window& window = *m_window;
    window.dialogTemplate = &dialogTemplate;
    window.CreateFrame(*this);
    window.AttachFrame(*this);
    for (std::size_t i = 0; i < dialogTemplate.controlCount; ++i)
        window.AddControl(*this, dialogTemplate.controls[i]);
    // The default id's button is the dialog's default; a push button with the
    // focus is drawn as default instead (each is auto-default).
    const std::size_t shown = dialog_manager::ShownDefault(
        ControlStates(m_hWnd->controls, window.widget), dialog_manager::kNone);
    if (shown != dialog_manager::kNone)
        static_cast<QPushButton*>(m_hWnd->controls[shown]->widget)->setDefault(true);
    DescribeControls(dialogTemplate, m_hWnd->controls);
    qApp->installEventFilter(window.widget);
}

void CDialog::Window::CreateFrame(CDialog& owner)
{
    const DialogTemplate& tmpl = *dialogTemplate;
    // Without a parent the running dialog owns this one.
    QWidget* parent =
        owner.m_pParentWnd ? WidgetOf(owner.m_pParentWnd->m_hWnd) : ActiveDialogWidget();
    widget = new DialogWidget(&owner, parent);
    widget->setObjectName(QString("dialog%1").arg(tmpl.id));

    // The template's font, or its metric-compatible stand-in, at the pixel size
    // its points have at 96 dots per inch; dialog units follow from its metrics.
    QFont font;
    font.setFamilies({ToQString(tmpl.fontFace), "IPAPGothic"});
    font.setPixelSize(dialog_manager::PointsToPixels(tmpl.pointSize));
    widget->setFont(font);
    const QFontMetrics metrics(font);
    baseUnits = dialog_manager::BaseUnitsOf(
        metrics.horizontalAdvance("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"),
        metrics.height());

    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (tmpl.style & WS_SYSMENU)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    widget->setWindowFlags(flags);
    widget->setWindowTitle(ToQString(tmpl.caption));
    CRect size{0, 0, tmpl.cx, tmpl.cy};
    owner.MapDialogRect(&size);
    widget->setFixedSize(size.Width(), size.Height());
    new FixedFrame(widget);
}

void CDialog::Window::AttachFrame(CDialog& owner)
{
    handles.push_back(std::make_unique<HWND__>());
    HWND self = handles.back().get();
    self->widget = widget;
    self->attached = &owner;
    owner.m_hWnd = self;
    life = StartDialogLife(&owner, widget);
    std::atomic_store(&owner.m_life, life);
    if (dialogTemplate->style & WS_SYSMENU)
        self->systemMenu = std::make_unique<CMenu>(&owner);
}

void CDialog::Window::AddControl(CDialog& owner, const ControlRow& row)
{
    handles.push_back(std::make_unique<HWND__>());
    HWND handle = handles.back().get();
    handle->id = row.id;
    handle->row = &row;
    handle->dialog = &owner;
    handle->widget = CreateControl(row, handle, widget);
    owner.m_hWnd->controls.push_back(handle);
    PlaceControl(row, handle->widget, owner);

    if (!(row.style & WS_VISIBLE))
        handle->widget->hide();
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

void CDialog::LeaveModalLoop()
{
    m_window->ended = true;
    m_window->widget->hide();
    m_window->loop.exit();
}

void CDialog::MapDialogRect(CRect* rect) const
{
    if (m_window)
        *rect = dialog_manager::DialogUnitsToPixels(*rect, m_window->baseUnits);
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

