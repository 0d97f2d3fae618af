// CTolmiraDlg: a file dropped on one of the path edits becomes its path.
#include "drop_files.h"
#include "tolmira_dlg.h"

#include <string>

void CTolmiraDlg::OnDropFiles(HDROP drop)
{
    POINT point;
    DragQueryPoint(drop, &point);
    CWnd* const target = ChildWindowFromPoint(point);
    // Of several files, the first is taken.
    if (target && DragQueryFile(drop, kDragQueryCount, nullptr, 0) > 0 &&
        (target == &m_inputEdit || target == &m_outputEdit)) {
        std::string path(DragQueryFile(drop, 0, nullptr, 0) + 1, '\0');
        path.resize(DragQueryFile(drop, 0, path.data(), static_cast<UINT>(path.size())));
        target->SetWindowText(path.c_str());
    }
    DragFinish(drop);
}
