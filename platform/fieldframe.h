#pragma once

#include <QWidget>

namespace platform {

// The frame of a multi-line edit, drawn by a child that lies above the edit's
// text area: Qt draws a scroll area's frame below its text area, which at
// scales such as 1.5 covers the frame's top and bottom lines. Drawn as a
// single-line edit's frame, it also shows the focus the same way.
class FieldFrame : public QWidget {
    Q_OBJECT

public:
    explicit FieldFrame(QWidget* edit);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* m_edit;
};

} // namespace platform
