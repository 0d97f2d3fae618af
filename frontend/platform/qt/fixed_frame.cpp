#include "fixed_frame.h"

#include <QEvent>
#include <QGuiApplication>
#include <QTimer>

namespace {

constexpr Qt::WindowStates kSizingStates = Qt::WindowMaximized | Qt::WindowFullScreen;

bool OnWayland()
{
    return QGuiApplication::platformName() == "wayland";
}

} // namespace

FixedFrame::FixedFrame(QWidget* widget) : QObject(widget), m_widget(widget)
{
    widget->installEventFilter(this);
}

bool FixedFrame::eventFilter(QObject* target, QEvent* event)
{
    // A message box fixes its size again on every layout request; while the
    // compositor's size holds, that would draw a frame it refuses.
    if (target == m_widget && event->type() == QEvent::LayoutRequest && m_free)
        return true;
    if (target == m_widget && event->type() == QEvent::Show && !m_window)
        Watch();
    else if (target == m_widget && event->type() == QEvent::Paint)
        GiveBack();
    else if (target == m_window && event->type() == QEvent::WindowStateChange)
        Follow(m_window->windowStates(), event->spontaneous());
    return false;
}

// The window exists once the widget shows, laid out at its fixed size. The
// window system's states reach the window as events, the program's own
// requests only as the window's signal.
void FixedFrame::Watch()
{
    m_window = m_widget->windowHandle();
    m_size = m_widget->size();
    m_window->installEventFilter(this);
    connect(m_window, &QWindow::windowStateChanged, this,
            [this](Qt::WindowState state) { Follow(state, false); });
}

void FixedFrame::Follow(Qt::WindowStates states, bool fromWindowSystem)
{
    if (!(states & kSizingStates)) {
        m_givingBack = false;
        if (fromWindowSystem) {
            m_free = false;
            m_widget->setFixedSize(m_size);
        }
        return;
    }
    if (OnWayland()) {
        m_free = true;
        m_widget->setMinimumSize(0, 0);
        m_widget->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
    if (!fromWindowSystem)
        return;
    m_givingBack = true;
    if (!OnWayland()) {
        GiveBack();
        return;
    }
    // The compositor's size follows its state in the same batch of events.
    // Where it keeps a fixed-size window at its size (KWin, sway), no frame
    // need be drawn, and none may come: the toolkit draws only after the
    // compositor's frame callback, which sway need not send while nothing on
    // its output changed. A new size needs its frame first.
    QTimer::singleShot(0, this, [this] {
        if (m_widget->size() == m_size)
            GiveBack();
        else
            m_widget->update();
    });
}

// In a sizing state that the window system put, once a frame is drawn at the
// size it gave (at once where none need be drawn), asks for the normal state;
// the request follows the frame's drawing.
void FixedFrame::GiveBack()
{
    if (!m_givingBack)
        return;
    m_givingBack = false;
    QTimer::singleShot(0, this, [this] { m_window->setWindowStates(m_window->windowStates() & ~kSizingStates); });
}
