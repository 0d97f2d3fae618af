/*
 * Keeps a window's system menu as a toolkit menu whose entries, when picked, send WM_SYSCOMMAND
 * with their id to the owning window. It starts with a single close entry, and further entries are
 * appended behind it.
 */
#include "menu.h"

#include "messages.h"
#include "window_handle.h"
#include "wnd.h"

#include <QAction>
#include <QMenu>
#include <QPointer>

struct CMenu::Impl {
    CWnd* owner;
    // The menu is a child of the owner's widget, which may destroy it first; this pointer then
    // turns null and the destructor's delete does nothing.
    QPointer<QMenu> menu;
};

namespace {

void AddEntry(CWnd* owner, QMenu* menu, UINT id, const char* text)
{
    QAction* action = menu->addAction(ToQString(text));
    action->setData(id);
    QObject::connect(action, &QAction::triggered, menu,
                     [owner, id] { owner->SendMessage(WM_SYSCOMMAND, id, 0); });
}

} // namespace

CMenu::CMenu(CWnd* owner) : m_impl(std::make_unique<Impl>())
{
    m_impl->owner = owner;
    m_impl->menu = new QMenu(WidgetOf(owner->m_hWnd));
    m_impl->menu->setObjectName("systemMenu");
    ResetToStandard();
}

CMenu::~CMenu()
{
    delete m_impl->menu.data();
}

BOOL CMenu::AppendMenu(UINT flags, UINT id, const char* text)
{
    if (flags & MF_SEPARATOR)
        m_impl->menu->addSeparator();
    else
        AddEntry(m_impl->owner, m_impl->menu, id, text);
    return TRUE;
}

void CMenu::ResetToStandard()
{
    m_impl->menu->clear();
    AddEntry(m_impl->owner, m_impl->menu, SC_CLOSE, "閉じる(&C)\tAlt+F4");
}

void CMenu::Popup(int x, int y)
{
    m_impl->menu->popup(QPoint(x, y));
}
