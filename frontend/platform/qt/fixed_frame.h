// Layer-internal: a window of fixed size (a dialog, a message box) that keeps
// its size whatever state the window system puts it in.
#pragma once

#include <QObject>
#include <QSize>
#include <QWidget>
#include <QWindow>

// Attached to a top-level widget whose size is fixed when it is first shown,
// and living as long as it. A state that sizes the window (maximised, full
// screen) is given back at once. A Wayland compositor ends a client whose
// frame in such a state does not have the size it configured, so there the
// size is free while the window is in one (the program's own request frees it
// before the compositor answers), one frame is drawn at the size given, and
// the normal state asked for then brings back the fixed size.
class FixedFrame : public QObject {
public:
    explicit FixedFrame(QWidget* widget);

protected:
    bool eventFilter(QObject* target, QEvent* event) override;

private:
    void Watch();
    void Follow(Qt::WindowStates states, bool fromWindowSystem);
    void GiveBack();

    QWidget* m_widget;
    QWindow* m_window = nullptr;   // the widget's window, once shown
    QSize m_size;                  // its fixed size
    bool m_givingBack = false;     // in a sizing state, to be given back once drawn
    bool m_free = false;           // its size freed for the compositor's
};
