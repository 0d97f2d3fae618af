#include "menu.h"

#include "messages.h"
#include "native.h"
#include "wnd.h"

// The window's real system menu, which the system opens and whose commands it
// sends as WM_SYSCOMMAND.
struct CMenu::Impl {
    CWnd* owner;
    native::Handle menu;
};

namespace {

constexpr UINT SC_KEYMENU = 0xF100;

} // namespace

CMenu::CMenu(CWnd* owner) : m_impl(std::make_unique<Impl>())
{
    m_impl->owner = owner;
    m_impl->menu = native::SystemMenu(owner->m_hWnd, false);
}

CMenu::~CMenu() = default;

BOOL CMenu::AppendMenu(UINT flags, UINT id, const char* text)
{
    return m_impl->menu && native::AppendMenuItem(m_impl->menu, flags, id, text) ? TRUE : FALSE;
}

void CMenu::ResetToStandard()
{
    native::SystemMenu(m_impl->owner->m_hWnd, true);
    m_impl->menu = native::SystemMenu(m_impl->owner->m_hWnd, false);
}

void CMenu::Popup(int, int)
{
    // The system opens its menu at its own place, as Alt+Space does.
    native::Post(m_impl->owner->m_hWnd, WM_SYSCOMMAND, SC_KEYMENU, ' ');
}
