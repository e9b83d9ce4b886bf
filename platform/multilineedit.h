#pragma once

#include <QPlainTextEdit>

namespace platform {

// A multi-line edit of a dialog. Tab moves to the next control; Enter types
// a line break only in an edit that wants it, otherwise it is left to the
// dialog.
class MultiLineEdit : public QPlainTextEdit {
    Q_OBJECT

public:
    MultiLineEdit(bool wantsReturn, QWidget* parent);

    bool WantsReturn() const { return m_wantsReturn; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool m_wantsReturn;
};

} // namespace platform
