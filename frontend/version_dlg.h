// CVersionDlg: the version box (template 100), closed by OK, Enter, Esc or its
// close box.
#pragma once

#include "dialog.h"

class CVersionDlg : public CDialog {
public:
    CVersionDlg();

protected:
    void DoDataExchange(CDataExchange* dx) override;

    DECLARE_MESSAGE_MAP()
};
