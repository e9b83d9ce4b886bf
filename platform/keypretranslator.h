#pragma once

#include <functional>

#include <QObject>

#include "keymessage.h"

class QWidget;

namespace platform {

// Shows every key press meant for one window to a hook before the focused
// control gets it; a key the hook consumes goes nowhere else. It watches the
// whole application, because Qt hands a key straight to the focused widget.
class KeyPreTranslator : public QObject {
    Q_OBJECT

public:
    using Hook = std::function<bool(const KeyMessage&)>;

    // Lives as long as `window`.
    KeyPreTranslator(QWidget& window, Hook hook);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A key travels from the focused widget up through its parents; only
    // its first stop counts.
    bool IsFirstReceiver(const QWidget& receiver) const;

    QWidget& m_window;
    Hook m_hook;
};

} // namespace platform
