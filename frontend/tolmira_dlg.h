// CTolmiraDlg: the main dialog. Its handlers live in one file per concern:
// tolmira_dlg.cpp (window, icon, keys), tolmira_dlg_interval.cpp (length
// factor), tolmira_dlg_files.cpp (file selection, listening, version box) and
// tolmira_dlg_run.cpp (conversion run).
#pragma once

#include "controls.h"
#include "dialog.h"
#include "thread.h"

#include <atomic>

class CTolmiraDlg : public CDialog {
public:
    explicit CTolmiraDlg(CWnd* parent = nullptr);

    // The conversion run's display; the job callbacks call these on the
    // dialog's thread.
    void EnableRunButton(BOOL enable);
    void StartProgress();
    void UpdateProgress(CString text);
    void FinishProgress(int result);

    CProgressCtrl m_progress;
    CStatic m_status;
    HICON m_icon;
    CString m_inputPath;
    CString m_outputPath;
    CComboBox m_intervalCombo;
    CComboBox m_directionCombo;
    int m_semitones = 0;
    bool m_lower = false;
    int m_cents = 0;
    DWORD m_threadId;
    HANDLE m_thread;
    CString m_ratio;
    CStatic m_ratioLabel;
    CComboBox m_centsCombo;
    CEdit m_inputEdit;
    CEdit m_outputEdit;
    CStatic m_percentLabel;
    CButton m_runButton;
    std::atomic<bool> m_busy;   // a job is starting or running
    // The input path the program was started with (tolmira FILE), which
    // OnInitDialog puts into the input edit; empty without one.
    CString m_startInputPath;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* msg) override;

    void OnSysCommand(UINT id, LPARAM lParam);
    void OnPaint();
    HCURSOR OnQueryDragIcon();
    void OnBrowseInput();
    void OnBrowseOutput();
    void OnRun();
    void OnProgressCustomDraw(NMHDR* header, LRESULT* result);
    void OnIntervalChange();
    void OnDirectionChange();
    void OnCentsChange();
    void OnAbout();
    void OnQuit();
    void OnListen();
    void OnDropFiles(HDROP drop);

    // Recomputes m_ratio and the length factor sentence from the selections.
    void UpdateLengthFactor();

    DECLARE_MESSAGE_MAP()
};
