/*
 * Filters two objects at once: events of the widget tell when its native window may have changed,
 * and key presses are caught on that native window. For each press Receiver works out which widget
 * would get it, and the hook's answer decides whether the key goes on.
 */
#include "keypretranslator.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QWidget>
#include <QWindow>

namespace platform {

KeyPreTranslator::KeyPreTranslator(QWidget& window, Hook hook)
    : QObject(&window),
      m_window(window),
      m_hook(std::move(hook))
{
    m_window.installEventFilter(this);
    // The native window may exist already; if not, a later event on the widget brings it in.
    WatchNativeWindow();
}

void KeyPreTranslator::WatchNativeWindow()
{
    QWindow* native = m_window.windowHandle();
    if (native == m_nativeWindow)
        return;
    // The QPointer is null if the old native window was destroyed meanwhile.
    if (m_nativeWindow)
        m_nativeWindow->removeEventFilter(this);
    m_nativeWindow = native;
    if (m_nativeWindow)
        m_nativeWindow->installEventFilter(this);
}

QWidget* KeyPreTranslator::Receiver() const
{
    QWidget* grabber = QWidget::keyboardGrabber();
    // A grab by a widget inside this window is let through and makes that widget the receiver.
    if (grabber && grabber->window() != &m_window)
        return nullptr;
    if (QApplication::activePopupWidget())
        return nullptr;
    if (grabber)
        return grabber;
    QWidget* focus = m_window.focusWidget();
    return focus ? focus : &m_window;
}

bool KeyPreTranslator::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &m_window) {
        if (event->type() == QEvent::WinIdChange || event->type() == QEvent::Show)
            WatchNativeWindow();
        return false;
    }
    if (watched != m_nativeWindow || event->type() != QEvent::KeyPress)
        return false;
    QWidget* receiver = Receiver();
    // A menu bar in keyboard mode is a menu at work, where keys are its own.
    if (!receiver || qobject_cast<QMenuBar*>(receiver))
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (!m_hook({key->key(), key->modifiers(), receiver}))
        return false;
    event->accept();
    return true;
}

} // namespace platform
