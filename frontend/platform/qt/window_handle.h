// Layer-internal: what a window handle stands for, and the icon pictures.
#pragma once

#include "types.h"

#include <QPainter>
#include <QPixmap>
#include <QWidget>

#include <memory>
#include <vector>

class CWnd;
class CMenu;
struct ControlRow;

struct HWND__ {
    QWidget* widget = nullptr;
    int id = 0;                       // control id; 0 for a dialog
    const ControlRow* row = nullptr;  // a control's template row
    CWnd* dialog = nullptr;           // the dialog object a control belongs to
    CWnd* attached = nullptr;         // the CWnd bound to this window, if any
    std::unique_ptr<CWnd> wrapper;    // GetDlgItem's object when none is bound
    std::vector<HWND> controls;       // a dialog's controls in template order
    std::unique_ptr<CMenu> systemMenu;
    HICON icons[2] = {nullptr, nullptr};   // ICON_SMALL, ICON_BIG
};

struct HDC__ {
    QPainter painter;
};

// The object bound to a window, or else one the layer makes for it, which
// lives as long as the window (GetDlgItem's).
CWnd* WindowObject(HWND hwnd);

inline QWidget* WidgetOf(HWND hwnd)
{
    return hwnd ? hwnd->widget : nullptr;
}

// The picture of an icon resource; a null pixmap for a null icon.
QPixmap IconPixmap(HICON icon);

// Converts between the framework's UTF-8 texts and the toolkit's strings.
inline QString ToQString(const char* text)
{
    return QString::fromUtf8(text ? text : "");
}
