#include "open_list_keys.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>

#include <algorithm>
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
        const bool alt = key->modifiers() & Qt::AltModifier;
        const bool arrow = key->key() == Qt::Key_Up || key->key() == Qt::Key_Down;
        if (key->key() == Qt::Key_F4 || (alt && arrow)) {
            m_list->hidePopup();
            return true;
        }
        if (!arrow)
            return false;
        // At an end the selection stays, and is reported all the same.
        const int step = key->key() == Qt::Key_Down ? 1 : -1;
        const int next = std::clamp(m_list->currentIndex() + step, 0, m_list->count() - 1);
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
