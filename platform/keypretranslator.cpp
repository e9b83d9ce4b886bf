#include "keypretranslator.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QWidget>

namespace platform {

KeyPreTranslator::KeyPreTranslator(QWidget& window, Hook hook)
    : QObject(&window), m_window(window), m_hook(std::move(hook))
{
    qApp->installEventFilter(this);
}

bool KeyPreTranslator::IsFirstReceiver(const QWidget& receiver) const
{
    QWidget* focus = m_window.focusWidget();
    return &receiver == (focus ? focus : &m_window);
}

bool KeyPreTranslator::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    auto* receiver = static_cast<QWidget*>(watched);
    // A menu bar in keyboard mode is a menu at work, where keys are its own.
    if (receiver->window() != &m_window || !IsFirstReceiver(*receiver) || qobject_cast<QMenuBar*>(receiver))
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (!m_hook({key->key(), key->modifiers(), receiver}))
        return false;
    event->accept();
    return true;
}

} // namespace platform
