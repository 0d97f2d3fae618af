// CMenu: a dialog's system menu. On this desktop it is the dialog's own popup
// (right click on the dialog's background, or Alt+Space); it starts with the
// standard Close entry, and its commands reach the dialog as WM_SYSCOMMAND.
#pragma once

#include "types.h"

#include <memory>

class CWnd;

class CMenu {
public:
    explicit CMenu(CWnd* owner);
    ~CMenu();
    CMenu(const CMenu&) = delete;
    CMenu& operator=(const CMenu&) = delete;

    // Appends a separator (MF_SEPARATOR) or a text entry with command id
    // (MF_STRING); '&' marks the entry's access key.
    BOOL AppendMenu(UINT flags, UINT id = 0, const char* text = nullptr);

    // Back to the standard entries alone.
    void ResetToStandard();

    // Opens the popup at a screen position, without waiting for a choice.
    void Popup(int x, int y);

    struct Impl;

private:
    std::unique_ptr<Impl> m_impl;
};
