/*
 * Lays a child over an edit and paints a sunken line-edit frame on it. A filter on the edit keeps
 * the child at the edit's size, repaints it when a state that the frame shows changes, and raises
 * it again when the edit gains a child.
 */
#include "fieldframe.h"

#include <QEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

namespace platform {

FieldFrame::FieldFrame(QWidget* edit) : QWidget(edit), m_edit(edit)
{
    // Only lines: clicks and the mouse cursor belong to the text below.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(edit->rect());
    edit->installEventFilter(this);
    raise();
}

bool FieldFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_edit) {
        switch (event->type()) {
        case QEvent::Resize:
            setGeometry(m_edit->rect());
            break;
        case QEvent::FocusIn:
        case QEvent::FocusOut:
        case QEvent::EnabledChange:
        case QEvent::ReadOnlyChange:
            update();
            break;
        case QEvent::ChildAdded:
            // The text area is the edit's child too and must stay below.
            raise();
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void FieldFrame::paintEvent(QPaintEvent*)
{
    QStyleOptionFrame option;
    // Takes focus, enabled state and palette from the edit; this widget never has the focus
    // itself, so its own state would not show it.
    option.initFrom(m_edit);
    option.rect = rect();
    option.lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, m_edit);
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_FrameLineEdit, &option, &painter, m_edit);
}

} // namespace platform
