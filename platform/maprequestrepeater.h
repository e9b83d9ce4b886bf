#pragma once

#include <QBasicTimer>
#include <QObject>

class QWidget;

namespace platform {

// Asks the X server again to map a top-level window until it shows, and
// the window manager to activate it until it has the keyboard, where the
// window asks for the keyboard as it opens. A window manager started in the
// same instant as the program (a session's autostart, a kiosk) can take the
// first map request into its start-up and leave it there, the window
// unmapped, until some other request reaches it; or it takes over a window
// mapped just before it without activating it. Each repeat is such a
// request. It gives up after a few seconds, and does nothing but on X.
class MapRequestRepeater : public QObject {
public:
    static void Watch(QWidget& window, bool wantsKeyboard);

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    MapRequestRepeater(QWidget& window, bool wantsKeyboard);
    void Finish();

    QWidget& m_window;
    const bool m_wantsKeyboard;
    int m_repeatsLeft;
    QBasicTimer m_timer;
};

} // namespace platform
