// CDialog: a modal dialog built from a dialog template. DoModal creates the
// window and its controls in template order (the tab order), runs
// OnInitDialog and the modal loop, and destroys the window when the dialog ends.
#pragma once

#include "message_map.h"
#include "wnd.h"

#include <memory>

struct DialogTemplate;

class CDialog : public CWnd {
public:
    explicit CDialog(UINT templateId, CWnd* parent = nullptr);
    ~CDialog() override;

    // Runs the dialog and returns the value given to EndDialog; -1 when the
    // template is missing or the initialisation fails.
    virtual int DoModal();

    // Ends the dialog: calls still being delivered from other threads are
    // dropped, and the modal loop returns `result`.
    void EndDialog(int result);

    // Converts a rectangle from dialog units to pixels with the dialog font's
    // base units; only while the dialog's window exists.
    void MapDialogRect(CRect* rect) const;

    virtual BOOL OnInitDialog();

protected:
    virtual void OnOK();
    virtual void OnCancel();
    void OnPaint();

    DECLARE_MESSAGE_MAP()

public:
    struct Window;   // the toolkit's side of a running dialog

private:
    void CreateDialogWindow(const DialogTemplate& dialogTemplate);
    void DestroyDialogWindow();
    // The backend's part of EndDialog once the run has ended: the window is
    // hidden and the modal loop returns.
    void LeaveModalLoop();
    bool IsMainWindow() const;

    UINT m_templateId;
    CWnd* m_pParentWnd;
    int m_result = -1;
    std::unique_ptr<Window> m_window;
};
