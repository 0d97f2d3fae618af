#include "open_list_keys.h"

#include "dialog_manager.h"
#include "virtual_key.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>

#include <utility>

namespace {

class OpenListKeys : public QObject {
public:
    OpenListKeys(QComboBox* list, std::function<void()> selected)
        : QObject(list), m_list(list), m_selected(std::move(selected))
    {
    }

protected:
    // Sees the open list's keys before the toolkit's list does.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        const dialog_manager::Key pressed{VirtualKey(key->key()),
                                          (key->modifiers() & Qt::AltModifier) != 0, false};
        const dialog_manager::OpenListAction action = dialog_manager::OpenListActionOf(pressed);
        if (action == dialog_manager::OpenListAction::List)
            return false;
        if (action == dialog_manager::OpenListAction::Close) {
            m_list->hidePopup();
            return true;
        }
        // At an end the selection stays, and is reported all the same.
        const int next = dialog_manager::SelectionAfter(m_list->currentIndex(), m_list->count(), action);
        m_list->setCurrentIndex(next);
        m_list->view()->setCurrentIndex(m_list->model()->index(next, m_list->modelColumn()));
        m_selected();
        return true;
    }

private:
    QComboBox* m_list;
    std::function<void()> m_selected;
};

} // namespace

void UseOpenListKeys(QComboBox* list, std::function<void()> selected)
{
    // Asking for the view makes the popup, whose own filter on it then comes
    // after this one.
    list->view()->installEventFilter(new OpenListKeys(list, std::move(selected)));
}
