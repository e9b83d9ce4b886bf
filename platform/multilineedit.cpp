#include "multilineedit.h"

#include <QKeyEvent>

namespace platform {

MultiLineEdit::MultiLineEdit(bool wantsReturn, QWidget* parent) : QPlainTextEdit(parent), m_wantsReturn(wantsReturn)
{
    setTabChangesFocus(true);
}

void MultiLineEdit::keyPressEvent(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) {
        QPlainTextEdit::keyPressEvent(event);
        return;
    }
    if (!m_wantsReturn) {
        event->ignore();
        return;
    }
    // A plain line break whatever the modifiers: Qt would type a soft line
    // separator for Shift+Enter and nothing for Ctrl+Enter.
    if (!isReadOnly())
        insertPlainText(QStringLiteral("\n"));
    event->accept();
}

} // namespace platform
