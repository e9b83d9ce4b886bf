#include "modalrun.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDialog>
#include <QThread>

#include "dialog.h"
#include "memoryshortage.h"

namespace platform {

ModalRun::ModalRun(QDialog& window, CDialog& dialog, CWnd* owner) : m_window(window), m_dialog(dialog), m_owner(owner)
{
}

void ModalRun::Exec()
{
    m_window.setWindowModality(m_window.parentWidget() ? Qt::WindowModal : Qt::ApplicationModal);
    // exec's own loop is one level down from here; nested loops (message
    // boxes, other dialogs) are not this run's.
    m_loopLevel = QThread::currentThread()->loopLevel() + 1;
    qApp->installEventFilter(this);
    const QMetaObject::Connection idle = connect(
        QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this, &ModalRun::OnAboutToBlock);
    m_window.exec();
    disconnect(idle);
    qApp->removeEventFilter(this);
}

bool ModalRun::eventFilter(QObject*, QEvent* event)
{
    if (event->isInputEvent()) {
        m_idle = true;
        m_idleCount = 0;
    }
    return false;
}

bool ModalRun::IsMenuOpen() const
{
    const QWidget* popup = QApplication::activePopupWidget();
    return popup && popup->parentWidget() && popup->parentWidget()->window() == &m_window;
}

bool ModalRun::KickIdle(CDialog& dialog, CWnd* owner, int count)
{
    bool wantsMore = false;
    CompleteOrReport(
        [&] {
            if (count == 0 && owner)
                owner->OnEnterIdle(IdleReason::DialogBox, &dialog);
            wantsMore = dialog.OnKickIdle(count);
        },
        [] {});
    return wantsMore;
}

void ModalRun::OnAboutToBlock()
{
    if (QThread::currentThread()->loopLevel() != m_loopLevel || !m_window.isVisible())
        return;
    if (IsMenuOpen()) {
        CompleteOrReport([this] { m_dialog.OnEnterIdle(IdleReason::Menu, &m_dialog); }, [] {});
        return;
    }
    if (!m_idle)
        return;
    m_idle = KickIdle(m_dialog, m_owner, m_idleCount++);
    // One kick per pass of the loop, so input that arrives in between is
    // seen first; an empty call wakes the loop for the next kick.
    if (m_idle)
        QMetaObject::invokeMethod(
            this, [] {}, Qt::QueuedConnection);
}

} // namespace platform
