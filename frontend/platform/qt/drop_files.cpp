// Dropped files on this system: the toolkit's drag and drop events, turned
// into WM_DROPFILES for the window that accepts files. A drag that carries
// local files is taken wherever it is over that window, its controls included
// (an edit then does not insert the files' addresses as text); other drags
// keep the toolkit's own handling.
#include "drop_files.h"

#include "dropped_files.h"
#include "wnd.h"
#include "window_handle.h"

#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QPointer>
#include <QUrl>
#include <QWidget>

#include <string>
#include <vector>

struct HDROP__ {
    std::vector<std::string> files;
    POINT point;
    bool client = true;
};

namespace {

// The local files a drag carries, in its order; none when it carries others.
std::vector<std::string> LocalFiles(const QMimeData* data)
{
    std::vector<std::string> files;
    if (!data || !data->hasUrls())
        return files;
    for (const QUrl& url : data->urls()) {
        if (!url.isLocalFile())
            return {};
        files.push_back(url.toLocalFile().toStdString());
    }
    return files;
}

// Watches the accepting window and every widget inside it.
class DropFilter : public QObject {
public:
    DropFilter(QWidget* window, CWnd* target) : QObject(window), m_window(window), m_target(target)
    {
        window->setAcceptDrops(true);
        window->installEventFilter(this);
        for (QWidget* child : window->findChildren<QWidget*>())
            child->installEventFilter(this);
    }

    void Stop()
    {
        m_window->setAcceptDrops(false);
        deleteLater();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
            return false;
        auto* drop = static_cast<QDropEvent*>(event);
        std::vector<std::string> files = LocalFiles(drop->mimeData());
        if (files.empty())
            return false;
        drop->acceptProposedAction();
        if (type != QEvent::Drop)
            return true;
        auto* widget = static_cast<QWidget*>(watched);
        const QPoint at = widget->mapTo(m_window, drop->position().toPoint());
        // The handler frees it with DragFinish.
        auto* handle = new HDROP__{std::move(files), POINT{at.x(), at.y()}, true};
        m_target->SendMessage(WM_DROPFILES, reinterpret_cast<WPARAM>(handle), 0);
        return true;
    }

private:
    QWidget* m_window;
    CWnd* m_target;
};

} // namespace

void CWnd::DragAcceptFiles(BOOL accept)
{
    SendCall([&] {
        QWidget* widget = WidgetOf(m_hWnd);
        if (!widget)
            return;
        DropFilter* filter = nullptr;
        for (QObject* child : widget->children())
            if (auto* found = dynamic_cast<DropFilter*>(child))
                filter = found;
        if (accept && !filter)
            new DropFilter(widget, this);
        else if (!accept && filter)
            filter->Stop();
    });
}

CWnd* CWnd::ChildWindowFromPoint(POINT point) const
{
    return SendCallFor<CWnd*>(nullptr, [&]() -> CWnd* {
        const QWidget* widget = WidgetOf(m_hWnd);
        if (!widget || !widget->rect().contains(point.x, point.y))
            return nullptr;
        for (HWND control : m_hWnd->controls)
            if (control->widget->geometry().contains(point.x, point.y))
                return WindowObject(control);
        return const_cast<CWnd*>(this);
    });
}

UINT DroppedFileCount(HDROP drop)
{
    return static_cast<UINT>(drop->files.size());
}

std::string DroppedFilePath(HDROP drop, UINT index)
{
    return drop->files[index];
}

BOOL DragQueryPoint(HDROP drop, POINT* point)
{
    *point = drop->point;
    return drop->client ? TRUE : FALSE;
}

void DragFinish(HDROP drop)
{
    delete drop;
}
