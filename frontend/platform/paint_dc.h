// CPaintDC: painting on a window while it handles WM_PAINT, and the system
// metrics painting code asks for.
#pragma once

#include "types.h"

#include <memory>

class CWnd;

class CPaintDC {
public:
    explicit CPaintDC(CWnd* wnd);
    ~CPaintDC();
    CPaintDC(const CPaintDC&) = delete;
    CPaintDC& operator=(const CPaintDC&) = delete;

    HDC GetSafeHdc() const { return m_dc.get(); }
    BOOL DrawIcon(int x, int y, HICON icon);

private:
    std::unique_ptr<HDC__> m_dc;
};

// SM_CXICON and SM_CYICON: the size of a standard icon; 0 for other indexes.
int GetSystemMetrics(int index);
