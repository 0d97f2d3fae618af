// The backend-neutral part of CWnd: message maps, their dispatch and data
// exchange. Each backend delivers its windows' messages to Dispatch.
#include "wnd.h"

BOOL CWnd::PreTranslateMessage(MSG*)
{
    return FALSE;
}

BOOL CWnd::UpdateData(BOOL saveAndValidate)
{
    CDataExchange dx{this, saveAndValidate, false};
    DoDataExchange(&dx);
    return dx.m_failed ? FALSE : TRUE;
}

void CWnd::DoDataExchange(CDataExchange*) {}

const MessageMap* CWnd::GetMessageMap() const
{
    return GetThisMessageMap();
}

const MessageMap* CWnd::GetThisMessageMap()
{
    static const MessageMapEntry entries[] = {{0, 0, 0, nullptr}};
    static const MessageMap map{nullptr, entries};
    return &map;
}

LRESULT CWnd::Default()
{
    return DefWindowProc(m_current.message, m_current.wParam, m_current.lParam);
}

namespace {

// Whether entry handles the message: a command by its notification and control
// id, a notification by its header's code and control id, any other message by
// its number alone.
bool Handles(const MessageMapEntry& entry, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (entry.message != message)
        return false;
    if (message == WM_COMMAND)
        return entry.code == HIWORD(wParam) && LOWORD(static_cast<WPARAM>(entry.id)) == LOWORD(wParam);
    if (message == WM_NOTIFY) {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        return header && entry.code == header->code && static_cast<UINT>(entry.id) == header->idFrom;
    }
    return true;
}

} // namespace

LRESULT CWnd::Dispatch(UINT message, WPARAM wParam, LPARAM lParam)
{
    const CurrentMessage saved = m_current;
    m_current = {message, wParam, lParam};
    const MessageMapEntry* handler = nullptr;
    for (const MessageMap* map = GetMessageMap(); map && !handler;
         map = map->base ? map->base() : nullptr)
        for (const MessageMapEntry* e = map->entries; e->handler && !handler; ++e)
            if (Handles(*e, message, wParam, lParam))
                handler = e;
    const LRESULT result =
        handler ? handler->handler(*this, wParam, lParam) : DefWindowProc(message, wParam, lParam);
    m_current = saved;
    return result;
}
