#include "list_keys.h"

#include "dialog_manager.h"
#include "virtual_key.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>

#include <string>
#include <utility>
#include <vector>

namespace {

class ListKeys : public QObject {
public:
    ListKeys(QComboBox* list, std::function<void()> selected)
        : QObject(list), m_list(list), m_selected(std::move(selected))
    {
    }

protected:
    // Sees the list's keys before the toolkit's box (closed) or its list (open)
    // does.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        const dialog_manager::Key pressed{VirtualKey(key->key()),
                                          (key->modifiers() & Qt::AltModifier) != 0, false};
        // The open list has the keyboard: a key it gets was pressed in the
        // open list, even when the toolkit has closed it on the way (F4).
        const bool open = watched == m_list->view();
        const dialog_manager::ListAction action = dialog_manager::ListActionOf(pressed);
        if (action == dialog_manager::ListAction::None)
            return false;
        // A key of the list's own comes to it as a key press: no shortcut
        // takes it, nor the toolkit's popup, which since Qt 6.8 closes and
        // chooses on F4 and Alt+arrows as soon as it sees the override.
        if (event->type() == QEvent::ShortcutOverride) {
            event->accept();
            return true;
        }
        switch (action) {
        case dialog_manager::ListAction::Toggle:
            if (open)
                m_list->hidePopup();
            else
                m_list->showPopup();
            return true;
        case dialog_manager::ListAction::Character: {
            std::vector<std::string> items;
            for (int i = 0; i < m_list->count(); ++i)
                items.push_back(m_list->itemText(i).toStdString());
            const int found = dialog_manager::ChoiceByCharacter(items, m_list->currentIndex(),
                                                                pressed.virtualKey);
            if (found < 0)
                return true;
            Choose(found, open);
            if (open)
                m_list->hidePopup();
            return true;
        }
        default:
            Choose(dialog_manager::ChoiceAfter(m_list->currentIndex(), m_list->count(),
                                               std::min(m_list->count(), m_list->maxVisibleItems()),
                                               action),
                   open);
            return true;
        }
    }

private:
    // The open list's highlight follows the choice; a closed list's is set
    // when it opens.
    void Choose(int index, bool open)
    {
        m_list->setCurrentIndex(index);
        if (open)
            m_list->view()->setCurrentIndex(m_list->model()->index(index, m_list->modelColumn()));
        m_selected();
    }

    QComboBox* m_list;
    std::function<void()> m_selected;
};

} // namespace

void UseListKeys(QComboBox* list, std::function<void()> selected)
{
    auto* keys = new ListKeys(list, std::move(selected));
    list->installEventFilter(keys);
    // Asking for the view makes the popup, whose own filter on it then comes
    // after this one.
    list->view()->installEventFilter(keys);
}
