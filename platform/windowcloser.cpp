#include "windowcloser.h"

#include <QApplication>
#include <QEvent>
#include <QSessionManager>
#include <QWidget>

#include "dialog.h"

namespace platform {

WindowCloser::WindowCloser(CDialog& dialog) : m_dialog(dialog) {}

bool WindowCloser::CloseNow()
{
    if (m_closing || !IsFree())
        return false;
    // A drop-down left open would stand over the questions.
    while (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
    m_closing = true;
    m_dialog.RequestClose();
    m_closing = false;
    m_requested = false;
    return m_dialog.EndResult().has_value();
}

void WindowCloser::Request()
{
    m_requested = true;
    CloseIfRequested();
}

void WindowCloser::CloseForSessionEnd(QSessionManager& session)
{
    // Without leave to ask, the program's end comes as a signal.
    if (!session.allowsInteraction())
        return;
    if (!CloseNow())
        session.cancel();
    session.release();
}

void WindowCloser::CloseIfRequested()
{
    if (!m_requested || m_closing || m_dialog.EndResult())
        return;
    QWidget* window = m_dialog.GetSafeHwnd();
    if (!IsFree()) {
        // Told when the last window in front of it goes.
        window->installEventFilter(this);
        return;
    }
    if (window)
        window->removeEventFilter(this);
    CloseNow();
}

bool WindowCloser::IsFree() const
{
    const QWidget* window = m_dialog.GetSafeHwnd();
    return !window || QApplication::activeModalWidget() == window;
}

bool WindowCloser::eventFilter(QObject* watched, QEvent* event)
{
    // Not at once: the box that just went may still be in its own run, and
    // the command that showed it may show another.
    if (event->type() == QEvent::WindowUnblocked)
        QMetaObject::invokeMethod(this, &WindowCloser::CloseIfRequested, Qt::QueuedConnection);
    return QObject::eventFilter(watched, event);
}

} // namespace platform
