// The dialog controls the front end binds: edit, static text, push button,
// drop-down list and progress bar. Like every CWnd method, these work on the
// window's thread and are delivered there from other threads.
#pragma once

#include "wnd.h"

constexpr int CB_ERR = -1;

class CEdit : public CWnd {};

class CStatic : public CWnd {};

class CButton : public CWnd {};

class CComboBox : public CWnd {
public:
    // Appends an item (the list is not sorted) and returns its index.
    int AddString(const char* text);
    int GetCount() const;
    // The selected item's index, or CB_ERR when none is selected.
    int GetCurSel() const;
    // Selects item index (-1 clears the selection); CB_ERR when out of range.
    int SetCurSel(int index);
};

class CProgressCtrl : public CWnd {
public:
    void SetRange(short lower, short upper);
    // Moves the bar (clamped to the range) and returns the previous position.
    int SetPos(int position);
    int GetPos() const;
};
