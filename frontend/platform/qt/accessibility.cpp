#include "accessibility.h"

#include "messages.h"
#include "wnd.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

namespace {

// The window handle of a control whose interface the factory below gives.
constexpr const char* kHandle = "describedControl";
constexpr const char* kStatusLine = "statusLine";
constexpr const char* kToldChoice = "toldChoice";   // a list's item last told

HWND HandleOf(const QObject* control)
{
    return static_cast<HWND>(control->property(kHandle).value<void*>());
}

// Interfaces of our own, told apart from the toolkit's.
class ControlInterface : public QAccessibleWidget {
public:
    using QAccessibleWidget::QAccessibleWidget;
};

QString NameOf(const QWidget* widget, const QString& shown)
{
    return widget->accessibleName().isEmpty() ? shown : widget->accessibleName();
}

// A push button: named by its data or its text, pressed or focused. A
// default button advertises Enter only where the dialog lets Enter through
// (its key filter decides, as for a key pressed).
class ButtonInterface : public ControlInterface {
public:
    explicit ButtonInterface(QPushButton* button) : ControlInterface(button, QAccessible::Button) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return NameOf(widget(), Button()->text());
        if (t == QAccessible::Accelerator)
            return Button()->isDefault() && EnterReachesButtons() ? QStringLiteral("Enter")
                                                                  : QString();
        return QAccessibleWidget::text(t);
    }
    QStringList actionNames() const override
    {
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override
    {
        if (action == pressAction())
            Button()->click();
        else
            QAccessibleWidget::doAction(action);
    }
    QStringList keyBindingsForAction(const QString& action) const override
    {
        const QString key = text(QAccessible::Accelerator);
        return action == pressAction() && !key.isEmpty() ? QStringList{key} : QStringList();
    }

private:
    QPushButton* Button() const { return static_cast<QPushButton*>(widget()); }
    bool EnterReachesButtons() const
    {
        const HWND handle = HandleOf(widget());
        MSG msg{handle, WM_KEYDOWN, VK_RETURN, 0};
        return handle && handle->dialog && handle->dialog->PreTranslateMessage(&msg) == FALSE;
    }
};

// A read-only text of one line, without caret or selection: what a list or
// the status line shows, as a screen reader reads it.
class ShownText : public QAccessibleTextInterface {
public:
    virtual QString Shown() const = 0;

    QString text(int start, int end) const override { return Shown().mid(start, end - start); }
    int characterCount() const override { return static_cast<int>(Shown().size()); }
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    void selection(int, int* start, int* end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    QRect characterRect(int) const override { return QRect(); }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* start, int* end) const override
    {
        *start = *end = offset;
        return QString();
    }
};

// A drop-down list: named by what it chooses, its value and its text the
// selected item (a screen reader reads a combo box's value from its text), its
// one child the list.
class ListInterface : public ControlInterface, public ShownText {
public:
    explicit ListInterface(QComboBox* list) : ControlInterface(list, QAccessible::ComboBox) {}

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return ControlInterface::interface_cast(type);
    }
    QString Shown() const override { return List()->currentText(); }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return widget()->accessibleName();
        if (t == QAccessible::Value)
            return List()->currentText();
        if (t == QAccessible::Accelerator)
            return QString();
        return QAccessibleWidget::text(t);
    }
    int childCount() const override { return 1; }
    QAccessibleInterface* child(int index) const override
    {
        return index == 0 ? QAccessible::queryAccessibleInterface(List()->view()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return child && child->object() == List()->view() ? 0 : -1;
    }
    QStringList actionNames() const override
    {
        return QStringList{showMenuAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override
    {
        if (action != showMenuAction())
            QAccessibleWidget::doAction(action);
        else if (List()->view()->isVisible())
            List()->hidePopup();
        else
            List()->showPopup();
    }
    QStringList keyBindingsForAction(const QString&) const override { return QStringList(); }

private:
    QComboBox* List() const { return static_cast<QComboBox*>(widget()); }
};

// The progress bar: read-only, so without a value to set and without actions;
// its position is told as text, "N%".
class BarInterface : public ControlInterface {
public:
    explicit BarInterface(QProgressBar* bar) : ControlInterface(bar, QAccessible::ProgressBar) {}

    QString text(QAccessible::Text t) const override
    {
        const auto* bar = static_cast<QProgressBar*>(widget());
        if (t == QAccessible::Name)
            return widget()->accessibleName();
        if (t == QAccessible::Value || t == QAccessible::Description)
            return QString::number(bar->value()) + '%';
        return QAccessibleWidget::text(t);
    }
};

// The status line's role: a notification where the toolkit has no
// announcements, so that a screen reader speaks each text shown (see
// AnnounceStatusChange).
constexpr QAccessible::Role kStatusRole =
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessible::StatusBar;
#else
    QAccessible::Notification;
#endif

// A static: the status line, whose text is its name, with the status role; or
// a static with a name of its own, whose changing text is its description (read
// when asked, never announced).
class StaticInterface : public ControlInterface, public ShownText {
public:
    explicit StaticInterface(QLabel* label)
        : ControlInterface(label, label->property(kStatusLine).toBool() ? kStatusRole
                                                                          : QAccessible::StaticText)
    {
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface && role() == kStatusRole)
            return static_cast<QAccessibleTextInterface*>(this);
        return ControlInterface::interface_cast(type);
    }
    QString Shown() const override { return static_cast<QLabel*>(widget())->text(); }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return NameOf(widget(), Shown());
        if (t == QAccessible::Description && role() == QAccessible::StaticText)
            return Shown();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* MakeInterface(const QString&, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget || !HandleOf(widget))
        return nullptr;
    if (auto* button = qobject_cast<QPushButton*>(widget))
        return new ButtonInterface(button);
    if (auto* list = qobject_cast<QComboBox*>(widget))
        return new ListInterface(list);
    if (auto* bar = qobject_cast<QProgressBar*>(widget))
        return new BarInterface(bar);
    if (auto* label = qobject_cast<QLabel*>(widget))
        return new StaticInterface(label);
    return nullptr;
}

// The accessibility row of control id, or null.
const AccessibleControl* RowOf(const DialogTemplate& dialogTemplate, int id)
{
    for (std::size_t i = 0; i < dialogTemplate.accessibleCount; ++i)
        if (dialogTemplate.accessible[i].controlId == id)
            return &dialogTemplate.accessible[i];
    return nullptr;
}

} // namespace

void DescribeControls(const DialogTemplate& dialogTemplate, const std::vector<HWND>& controls)
{
    static const bool installed = [] {
        QAccessible::installFactory(MakeInterface);
        return true;
    }();
    (void)installed;
    // The buttons, lists and the bar get the interfaces above, and the statics
    // that have a row; edits and the other statics keep the toolkit's, which
    // carry the label relation. An interface the toolkit made before is
    // dropped, so that the next query makes ours.
    for (HWND handle : controls) {
        QWidget* control = handle->widget;
        const AccessibleControl* row = RowOf(dialogTemplate, handle->id);
        const bool own = qobject_cast<QLabel*>(control) ? row != nullptr
                                                        : !qobject_cast<QLineEdit*>(control);
        if (!own)
            continue;
        control->setProperty(kHandle, QVariant::fromValue(static_cast<void*>(handle)));
        control->setProperty(kStatusLine, row && row->statusLine);
        if (auto* list = qobject_cast<QComboBox*>(control))
            QObject::connect(list, &QComboBox::currentIndexChanged, list, [list] { TellListChoice(list); });
        if (QAccessibleInterface* made = QAccessible::queryAccessibleInterface(control);
            made && !dynamic_cast<ControlInterface*>(made))
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
    }
    for (HWND handle : controls) {
        const AccessibleControl* row = RowOf(dialogTemplate, handle->id);
        if (!row)
            continue;
        const bool labelled =
            row->labelRow >= 0 && static_cast<std::size_t>(row->labelRow) < controls.size();
        if (auto* label = labelled ? qobject_cast<QLabel*>(controls[row->labelRow]->widget) : nullptr)
            label->setBuddy(handle->widget);
        if (row->name)
            handle->widget->setAccessibleName(QString::fromUtf8(row->name));
    }
}

void AnnounceStatusChange(QWidget* control, const QString& before)
{
    if (!control->property(kStatusLine).toBool())
        return;
    const QString shown = static_cast<QLabel*>(control)->text();
    // The text change carries both texts, for whoever reads the line; then
    // what a screen reader speaks wherever the focus is: an announcement from
    // Qt 6.8 on, before that a notification that shows.
    QAccessibleTextUpdateEvent update(control, 0, before, shown);
    QAccessible::updateAccessibility(&update);
    if (shown.isEmpty())
        return;
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessibleAnnouncementEvent event(control, shown);   // polite
#else
    QAccessibleEvent event(control, QAccessible::ObjectShow);
#endif
    QAccessible::updateAccessibility(&event);
}

void TellListChoice(QComboBox* list)
{
    const QString chosen = list->currentText();
    QAccessibleTextUpdateEvent update(list, 0, list->property(kToldChoice).toString(), chosen);
    list->setProperty(kToldChoice, chosen);
    QAccessible::updateAccessibility(&update);
    if (list->window()->focusWidget() != list || list->view()->isVisible())
        return;
    // A closed list that has the dialog's focus: its chosen item is what the
    // user hears, as when it is chosen in the open list.
    QAccessibleEvent focus(list->view(), QAccessible::Focus);
    focus.setChild(list->currentIndex());
    QAccessible::updateAccessibility(&focus);
}
