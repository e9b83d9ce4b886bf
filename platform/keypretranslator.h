#pragma once

#include <functional>

#include <QObject>
#include <QPointer>

#include "keymessage.h"

class QWidget;
class QWindow;

namespace platform {

// Shows every key press that the window system gives one window to a hook,
// before the focused control gets it; a key the hook consumes goes nowhere
// else. It watches the window's own native window, where each key press
// arrives once, on its way to the focused widget: so a key is translated
// exactly once, by the window that has the keyboard, whatever modal runs
// its command starts (an application-wide filter is called again for the
// same key when a nested run has changed the application's filters).
class KeyPreTranslator : public QObject {
    Q_OBJECT

public:
    using Hook = std::function<bool(const KeyMessage&)>;

    // Lives as long as `window`.
    KeyPreTranslator(QWidget& window, Hook hook);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The native window comes and goes with the widget's platform window.
    void WatchNativeWindow();
    // The widget Qt hands the key to next; null when a popup or a keyboard
    // grab takes it away from this window.
    QWidget* Receiver() const;

    QWidget& m_window;
    Hook m_hook;
    QPointer<QWindow> m_nativeWindow;
};

} // namespace platform
