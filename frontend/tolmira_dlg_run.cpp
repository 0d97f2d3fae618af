// The conversion run: the run button starts vandel through the console job runner;
// the job's callbacks drive the progress display; the quit button asks first while
// a conversion runs.
#include "tolmira_dlg.h"

#include "command_line.h"
#include "console_job.h"
#include "file_identity.h"
#include "message_box.h"
#include "module_path.h"
#include "progress_value.h"
#include "tool_path.h"
#include "win_app.h"

#include <cstdio>

namespace {

// Whether path opens for reading as a file ("rb"); a directory does not count.
bool OpensForReading(const char* path)
{
    std::FILE* file = std::fopen(path, "rb");
    if (file == nullptr)
        return false;
    std::fclose(file);
    return !IsDirectory(path);
}

// Whether path opens for writing ("wb"), which creates or empties the file.
bool OpensForWriting(const char* path)
{
    std::FILE* file = std::fopen(path, "wb");
    if (file == nullptr)
        return false;
    std::fclose(file);
    return true;
}

// Runs call on the running main dialog's thread and waits for it; once the
// dialog has ended nothing reaches it.
template <typename Call>
void CallMainDialog(const Call& call)
{
    MainWndAccess main;
    if (CWnd* window = main.get())
        window->SendCall([window, &call] { call(*static_cast<CTolmiraDlg*>(window)); });
}

void OnJobStarted()
{
    CallMainDialog([](CTolmiraDlg& dialog) { dialog.StartProgress(); });
}

void OnJobOutput(CString text)
{
    CallMainDialog([&text](CTolmiraDlg& dialog) { dialog.UpdateProgress(text); });
}

void OnJobFinished(int result)
{
    CallMainDialog([result](CTolmiraDlg& dialog) { dialog.FinishProgress(result); });
}

} // namespace

void CTolmiraDlg::OnRun()
{
    // A job that is starting or running is the only one the dialog tracks.
    if (m_busy)
        return;
    m_inputEdit.GetWindowText(m_inputPath);
    m_outputEdit.GetWindowText(m_outputPath);
    if (m_inputPath.GetLength() < 2 || m_outputPath.GetLength() < 2) {
        m_status.SetWindowText("ファイルが未指定です");
        return;
    }
    if (!OpensForReading(m_inputPath)) {
        m_status.SetWindowText("入力ファイルが開けません");
        return;
    }
    // The writing test would empty the input before the tool reads it.
    if (IsSameFile(m_inputPath, m_outputPath)) {
        m_status.SetWindowText("入力と出力が同じファイルです");
        return;
    }
    if (!OpensForWriting(m_outputPath)) {
        m_status.SetWindowText("出力ファイルが書き込みモードで開けません");
        return;
    }

    // Each argument quoted so that any path reaches the tool whole and unchanged.
    const CString command = QuoteArgument(ToolPath(ModuleFileName())) + " " + QuoteArgument(m_inputPath.str()) +
                            " " + QuoteArgument(m_outputPath.str()) + " " + m_ratio;
    m_busy = true;
    StartConsoleJob(command, &m_threadId, &m_thread, false, "", CString(), OnJobFinished,
                    OnJobStarted, OnJobOutput);
}

void CTolmiraDlg::OnQuit()
{
    if (m_busy && MessageBox("処理途中です。終了しますか？", "警告", MB_OKCANCEL) == IDCANCEL)
        return;
    // The worker calls nothing from here on; the tool runs on to its end.
    RequestThreadStop(m_thread);
    CDialog::OnOK();
}

void CTolmiraDlg::EnableRunButton(BOOL enable)
{
    m_runButton.EnableWindow(enable);
}

void CTolmiraDlg::StartProgress()
{
    m_progress.SetPos(0);
    m_percentLabel.SetWindowText("0%");
    m_status.SetWindowText("変換中です...");
    m_progress.EnableWindow(TRUE);
    EnableRunButton(FALSE);
    m_busy = true;
}

void CTolmiraDlg::UpdateProgress(CString text)
{
    const long value = ReadProgressValue(text);
    if (value < 1 || value > 100)
        return;
    m_progress.SetPos(static_cast<int>(value));
    CString percent;
    percent.Format("%ld%%", value);
    m_percentLabel.SetWindowText(percent);
}

void CTolmiraDlg::FinishProgress(int result)
{
    if (result == 0) {
        m_status.SetWindowText("ストレッチが終了しました");
        m_progress.SetPos(100);
        m_percentLabel.SetWindowText("100%");
    } else {
        m_status.SetWindowText("ストレッチが失敗しました");
    }
    EnableRunButton(TRUE);
    m_busy = false;
}
