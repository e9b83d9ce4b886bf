#include "maprequestrepeater.h"

#include <QGuiApplication>
#include <QTimerEvent>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

namespace platform {

namespace {

// Long enough that a window manager at work answers the first request,
// short enough that a user hardly waits; five seconds in all.
constexpr int kRepeatMs = 250;
constexpr int kRepeats = 20;

xcb_connection_t* XConnection()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

} // namespace

void MapRequestRepeater::Watch(QWidget& window, bool wantsKeyboard)
{
    if (XConnection())
        new MapRequestRepeater(window, wantsKeyboard);
}

MapRequestRepeater::MapRequestRepeater(QWidget& window, bool wantsKeyboard)
    : QObject(&window),
      m_window(window),
      m_wantsKeyboard(wantsKeyboard),
      m_repeatsLeft(kRepeats)
{
    m_timer.start(kRepeatMs, this);
}

void MapRequestRepeater::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != m_timer.timerId())
        return QObject::timerEvent(event);
    QWindow* handle = m_window.windowHandle();
    if (!handle || !m_window.isVisible() || m_repeatsLeft-- == 0)
        return Finish();
    if (!handle->isExposed()) {
        xcb_connection_t* connection = XConnection();
        xcb_map_window(connection, static_cast<xcb_window_t>(handle->winId()));
        xcb_flush(connection);
    } else if (m_wantsKeyboard && !handle->isActive()) {
        handle->requestActivate();
    } else {
        Finish();
    }
}

void MapRequestRepeater::Finish()
{
    m_timer.stop();
    deleteLater();
}

} // namespace platform
