/*
 * Drives a Qt dialog from inside its own modal loop and reads back what it shows, so that tests
 * can act as a user and compare results. RunModal starts the loop and runs the test's body in it.
 * Controls are looked up by number among the direct children of whatever window is modal at that
 * moment, so an open modal box changes what an id refers to. Clicks, typing and key presses ask
 * DialogStillOpen first and do nothing when it says no. Unowned message boxes are not modal and
 * are found by a search of the top-level windows instead.
 */
#include "dialog_harness.h"
#include "dialog_life.h"
#include "dialog_runs.h"
#include "qt_widgets.h"

#include "messages.h"
#include "wait.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

int WithDialogSystem(int argc, char** argv, const std::function<int()>& body)
{
    // The last argument 0 keeps a platform already chosen in the environment. This has to come
    // before the application object, which picks its platform when it is constructed.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    return body();
}

// DoModal does not return until the dialog ends, so the body is handed to a zero timer that fires
// once the dialog's loop is running. The dialog's result then passes through runBody.Check to the
// caller.
int RunModal(CDialog& dialog, const std::function<void()>& body)
{
    const DialogRun run(dialog);
    QTimer watchdog;
    bool first = true;
    // The first timeout comes after kPatienceMs, later ones every kWatchdogStepMs; WatchdogStep
    // gets true only on the first.
    QObject::connect(&watchdog, &QTimer::timeout, [&] {
        WatchdogStep(first);
        first = false;
        watchdog.setInterval(kWatchdogStepMs);
    });
    watchdog.start(kPatienceMs);
    RunBody runBody(dialog, body);
    // Owned here: a dialog that never opened must not leave it to a later loop.
    QTimer start;
    // A repeating zero timer would start the body again on each pass of the loop, including loops
    // nested inside the body.
    start.setSingleShot(true);
    QObject::connect(&start, &QTimer::timeout, [&] { runBody(); });
    start.start(0);
    return runBody.Check(dialog.DoModal());
}

// Queues fn for the next pass of the event loop, even one nested in a modal box. Call it before
// the click that opens the box, since that click does not return until the box is answered. What
// fn captures by reference must live until it runs.
void Later(const std::function<void()>& fn)
{
    QTimer::singleShot(0, qApp, fn);
}

void SpinEvents()
{
    QTest::qWait(2);
}

// Gives the topmost modal widget: an owned message box while one is open, otherwise the dialog, or
// null when nothing is modal.
QWidget* ModalWindow()
{
    return QApplication::activeModalWidget();
}

void Click(int id)
{
    if (!DialogStillOpen("a click", id))
        return;
    auto* button = Control<QAbstractButton>(id);
    // A failed ASSERT leaves only this function; the calling test body goes on with the failure
    // recorded.
    ASSERT_NE(button, nullptr) << id;
    button->click();
}

void TypeText(int id, const std::string& text)
{
    if (!DialogStillOpen("typing", id))
        return;
    auto* edit = Control<QLineEdit>(id);
    ASSERT_NE(edit, nullptr) << id;
    // Replaces the whole text in one step, so no key events reach the edit.
    edit->setText(QString::fromStdString(text));
}

void SelectWithKeys(int id, int index)
{
    if (!DialogStillOpen("selecting with keys", id))
        return;
    SelectWithKeys(Control<QComboBox>(id), index);
}

std::string TextOf(int id)
{
    // Id 0 stands for the modal window itself, whose text is its title. A missing control gives an
    // empty string, the same as a control without text.
    QWidget* widget = id == 0 ? ModalWindow() : Control<QWidget>(id);
    QString text;
    if (!widget)
        return std::string();
    if (id == 0)
        text = widget->windowTitle();
    else if (auto* label = qobject_cast<QLabel*>(widget))
        text = label->text();
    else if (auto* edit = qobject_cast<QLineEdit*>(widget))
        text = edit->text();
    else if (auto* button = qobject_cast<QAbstractButton*>(widget))
        text = button->text();
    else if (auto* combo = qobject_cast<QComboBox*>(widget))
        text = combo->currentText();
    return text.toStdString();
}

bool IsEnabled(int id)
{
    QWidget* widget = Control<QWidget>(id);
    // A missing control counts as disabled.
    return widget && widget->isEnabled();
}

void EnableControl(int id, bool enable)
{
    QWidget* widget = Control<QWidget>(id);
    ASSERT_NE(widget, nullptr) << id;
    widget->setEnabled(enable);
}

int BarPosition(int id)
{
    auto* bar = Control<QProgressBar>(id);
    return bar ? bar->value() : -1;
}

void RecordBarPositions(int id, std::vector<int>* positions)
{
    auto* bar = Control<QProgressBar>(id);
    ASSERT_NE(bar, nullptr) << id;
    // The signal comes only when the value differs from the last, so repeated positions are
    // recorded once. The vector must outlive the bar or its last change.
    QObject::connect(bar, &QProgressBar::valueChanged,
                     [positions](int value) { positions->push_back(value); });
}

namespace {

// Tells each change of its widget's enabled state; lives as long as the widget.
class EnabledWatch : public QObject {
public:
    EnabledWatch(QWidget* widget, std::vector<bool>* states) : QObject(widget), m_states(states)
    {
        // The widget is both parent and target, so Qt deletes the watch with it and
        // RecordEnabledStates needs to keep no pointer.
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* target, QEvent* event) override
    {
        // Qt sends this event after the change, so isEnabled already gives the new state.
        if (event->type() == QEvent::EnabledChange)
            m_states->push_back(static_cast<QWidget*>(target)->isEnabled());
        // False lets the widget handle the event as usual.
        return false;
    }

private:
    std::vector<bool>* m_states;
};

} // namespace

void RecordEnabledStates(int id, std::vector<bool>* states)
{
    QWidget* widget = Control<QWidget>(id);
    ASSERT_NE(widget, nullptr) << id;
    new EnabledWatch(widget, states);
}

void PressCloseBox()
{
    if (!DialogStillOpen("the close box", 0))
        return;
    ModalWindow()->close();   // the window manager's close box
}

namespace {

// Types key on control, then lets events run.
void TypeKey(QWidget* control, WPARAM key, unsigned flags)
{
    const struct {
        WPARAM virtualKey;
        int key;
    } keys[] = {{VK_RETURN, Qt::Key_Return}, {VK_ESCAPE, Qt::Key_Escape}, {VK_SPACE, Qt::Key_Space},
                {VK_TAB, Qt::Key_Tab},       {VK_UP, Qt::Key_Up},         {VK_DOWN, Qt::Key_Down},
                {VK_LEFT, Qt::Key_Left},     {VK_RIGHT, Qt::Key_Right},   {VK_F4, Qt::Key_F4},
                {VK_HOME, Qt::Key_Home},     {VK_END, Qt::Key_End},       {VK_PRIOR, Qt::Key_PageUp},
                {VK_NEXT, Qt::Key_PageDown}};
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    if (flags & kWithAlt)
        modifiers |= Qt::AltModifier;
    if (flags & kFromKeypad)
        modifiers |= Qt::KeypadModifier;
    if (flags & kWithShift)
        modifiers |= Qt::ShiftModifier;
    // Letters and digits are their upper-case ASCII codes, as Qt's keys are.
    if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z'))
        Type(control, static_cast<int>(key), modifiers);
    // Letters and digits match no row here, so they are not typed twice. A key that is in neither
    // group types nothing.
    for (const auto& k : keys) {
        if (k.virtualKey != key)
            continue;
        int typed = k.key;
        // Qt tells the two Return keys apart: VK_RETURN with kFromKeypad becomes Key_Enter,
        // without it Key_Return.
        if ((flags & kFromKeypad) && key == VK_RETURN)
            typed = Qt::Key_Enter;
        if ((flags & kWithShift) && key == VK_TAB)
            typed = Qt::Key_Backtab;   // the toolkit's Shift+Tab
        Type(control, typed, modifiers);
    }
    // Gives work queued by the key about 10 ms in all to run before the caller looks at the
    // result.
    for (int i = 0; i < 5; ++i)
        SpinEvents();
}

} // namespace

void PressKey(int id, WPARAM key, unsigned flags)
{
    if (!DialogStillOpen("a key", id))
        return;
    QWidget* control = Control<QWidget>(id);
    ASSERT_NE(control, nullptr) << id;
    // An open list (a popup of its own) has the keyboard while it is open.
    if (auto* combo = qobject_cast<QComboBox*>(control); combo && combo->view()->isVisible()) {
        TypeKey(combo->view(), key, flags);
        return;
    }
    control->setFocus();
    TypeKey(control, key, flags);
}

void PressKeyOnFocus(WPARAM key, unsigned flags)
{
    if (!DialogStillOpen("a key", 0))
        return;
    QWidget* focused = ModalWindow()->focusWidget();
    // The focus is left where it is, unlike in PressKey; with no focused widget the window itself
    // gets the key.
    TypeKey(focused ? focused : ModalWindow(), key, flags);
}

void OpenList(int id)
{
    if (!DialogStillOpen("opening the list", id))
        return;
    auto* combo = Control<QComboBox>(id);
    ASSERT_NE(combo, nullptr) << id;
    combo->setFocus();
    combo->showPopup();
    WaitFor([combo] { return combo->view()->isVisible(); }, SpinEvents);
}

bool IsListOpen(int id)
{
    auto* combo = Control<QComboBox>(id);
    return combo && combo->view()->isVisible();
}

OpenListSeen SeenOpenList(int id)
{
    OpenListSeen seen;
    auto* combo = Control<QComboBox>(id);
    if (!combo)
        return seen;
    QAbstractItemView* view = combo->view();
    seen.top = view->window()->geometry().top();
    // Both edges are in screen coordinates, so they can be compared. A box 20 high whose top is at
    // 100 gives 120, the first line below it.
    seen.boxBottom = combo->mapToGlobal(QPoint(0, combo->height())).y();
    // Counts only rows that lie wholly in view: with a view 50 high and rows of 20, the rows at 0
    // and 20 count and the one at 40 does not.
    for (int row = 0; row < combo->count(); ++row)
        if (view->viewport()->rect().contains(view->visualRect(view->model()->index(row, 0))))
            ++seen.itemsShown;
    seen.scrollBar = view->verticalScrollBar()->isVisible();
    return seen;
}

bool WaitUntilActive()
{
    // The null test is needed because with no window at all both sides would be null and compare
    // equal.
    return WaitFor([] { return ModalWindow() && QApplication::activeWindow() == ModalWindow(); },
                   SpinEvents);
}

// Returns 0 when the window has no focused widget, and -1 when there is no window or the focused
// widget's name is not a number.
int FocusedId()
{
    QWidget* window = ModalWindow();
    QWidget* focused = window ? window->focusWidget() : nullptr;
    if (!focused)
        return window ? 0 : -1;
    bool isNumber = false;
    const int id = focused->objectName().toInt(&isNumber);
    return isNumber ? id : -1;
}

CRect ControlRect(int id)
{
    QWidget* control = Control<QWidget>(id);
    if (!control)
        return CRect{};
    const QRect r = control->geometry();
    // Right and bottom lie one past the last pixel, unlike QRect::right(): x 10 with width 30
    // gives 10 and 40, not 39. The origin is the modal window's corner.
    return CRect{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

namespace {

QMenu* SystemMenu()
{
    QWidget* window = ModalWindow();
    return window ? window->findChild<QMenu*>("systemMenu", Qt::FindDirectChildrenOnly) : nullptr;
}

} // namespace

std::vector<std::string> SystemMenuTexts()
{
    std::vector<std::string> texts;
    // Separators stay in the list as empty strings, so an index here is the position
    // ChooseSystemMenuEntry takes.
    if (QMenu* menu = SystemMenu())
        for (QAction* action : menu->actions())
            texts.push_back(action->isSeparator() ? std::string() : action->text().toStdString());
    return texts;
}

void ChooseSystemMenuEntry(int position)
{
    if (!DialogStillOpen("a menu entry", 0))
        return;
    QMenu* menu = SystemMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_LT(position, menu->actions().size());
    // Triggers the action directly, so the menu need not be open.
    menu->actions()[position]->trigger();
}

bool IsSystemMenuOpen()
{
    QMenu* menu = SystemMenu();
    return menu && menu->isVisible();
}

void CloseSystemMenu()
{
    if (QMenu* menu = SystemMenu())
        menu->hide();
}

void RightClickCaption()
{
    if (!DialogStillOpen("a right click", 0))
        return;
    // The caption is the window manager's: its right click reaches the window
    // as a context menu request.
    QWidget* window = ModalWindow();
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(5, 5), window->mapToGlobal(QPoint(5, 5)));
    // sendEvent delivers at once and takes no ownership, so the event can live on the stack.
    QApplication::sendEvent(window, &click);
}

std::vector<std::string> StaticTexts()
{
    std::vector<std::string> texts;
    if (QWidget* window = ModalWindow())
        for (const QString& text : LabelTexts(window))
            texts.push_back(text.toStdString());
    return texts;
}

LRESULT ShownIcon(CDialog& dialog)
{
    // Read back by setting it again: SetIcon answers with the one it replaces.
    const HICON shown = dialog.SetIcon(nullptr, TRUE);
    dialog.SetIcon(shown, TRUE);
    return reinterpret_cast<LRESULT>(shown);
}

void Type(QWidget* widget, int key, Qt::KeyboardModifiers modifiers)
{
    // Checked for each key, as an earlier one may have ended the dialog.
    if (!DialogStillOpen("a key", widget->objectName().toInt()))
        return;
    QTest::keyClick(widget, static_cast<Qt::Key>(key), modifiers);
}

void SelectWithKeys(QWidget* widget, int index)
{
    auto* combo = qobject_cast<QComboBox*>(widget);
    ASSERT_NE(combo, nullptr);
    widget->setFocus();
    // Only one loop runs: from item 3 to item 5 it types Down twice. They stop only on reaching
    // index, so it must be an existing item that the arrow keys can reach.
    while (combo->currentIndex() < index)
        Type(combo, Qt::Key_Down);
    while (combo->currentIndex() > index)
        Type(combo, Qt::Key_Up);
}

QStringList LabelTexts(QWidget* window)
{
    QStringList texts;
    for (QLabel* label : window->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly))
        texts << label->text();
    return texts;
}

bool LooksDefault(int id)
{
    auto* button = Control<QPushButton>(id);
    // Qt makes an auto-default button the default when it gets the focus, so the answer can change
    // with the focus.
    return button && button->isDefault();
}

ScreenReaderSeen SeenByScreenReader(int id)
{
    QWidget* control = Control<QWidget>(id);
    // The interface belongs to Qt and must not be deleted here.
    QAccessibleInterface* iface = control ? QAccessible::queryAccessibleInterface(control) : nullptr;
    if (!iface)
        return ScreenReaderSeen{};
    return ScreenReaderSeen{true, iface->text(QAccessible::Name).toStdString(),
                            iface->text(QAccessible::Accelerator).toStdString()};
}

namespace {

// The visible message box: the modal one, else one without an owner.
QMessageBox* VisibleBox()
{
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
        return box;
    // Visibility is checked because a closed box may still exist as an object.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible())
            return box;
    return nullptr;
}

// Asks for the dialog's own record, since ModalWindow would give the message box while a modal one
// is open. The record is per thread, so call this on the dialog's thread.
QWidget* InnermostDialogWindow()
{
    const DialogLifePtr life = InnermostDialogLifeOfThisThread();
    return life ? static_cast<QWidget*>(life->window) : nullptr;
}

} // namespace

std::optional<MessageBoxSeen> OpenMessageBox()
{
    QMessageBox* box = VisibleBox();
    if (!box)
        return std::nullopt;
    MessageBoxSeen seen;
    seen.text = box->text().toStdString();
    seen.caption = box->windowTitle().toStdString();
    for (QAbstractButton* button : box->buttons()) {
        const QMessageBox::StandardButton which = box->standardButton(button);
        // Any button but Cancel is reported as IDOK.
        seen.answers.push_back(which == QMessageBox::Cancel ? IDCANCEL : IDOK);
    }
    // The button order depends on the platform's layout; sorted, OK and Cancel always read IDOK,
    // IDCANCEL.
    std::sort(seen.answers.begin(), seen.answers.end());
    seen.errorIcon = box->icon() == QMessageBox::Critical;
    // Without the null test, an unowned box with no dialog open would count as owned.
    seen.ownedByDialog = box->parentWidget() != nullptr && box->parentWidget() == InnermostDialogWindow();
    return seen;
}

void AnswerMessageBox(int answer)
{
    QMessageBox* box = VisibleBox();
    ASSERT_NE(box, nullptr);
    // Any answer but IDCANCEL presses OK. Asking for Cancel on a box with only OK fails the test
    // below.
    QAbstractButton* button = box->button(answer == IDCANCEL ? QMessageBox::Cancel : QMessageBox::Ok);
    ASSERT_NE(button, nullptr) << answer;
    button->click();
}
