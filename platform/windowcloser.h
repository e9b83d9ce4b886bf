#pragma once

#include <QObject>

class QSessionManager;

namespace platform {

class CDialog;

// Asks a dialog's window to close as its close box does, for the requests
// that come from outside the window: a signal, the desktop session ending.
// A message box or another dialog of the program in front of the window
// would be cut into, so the request waits until the last of them has gone.
class WindowCloser : public QObject {
    Q_OBJECT

public:
    explicit WindowCloser(CDialog& dialog);

    // Runs the close sequence now, unless something stands in front of the
    // window; whether it ended the window's run.
    bool CloseNow();
    // Runs it now, or else as soon as nothing stands in front any more.
    // Requests that come while the close sequence asks are answered by it.
    void Request();
    // The desktop session is ending and waits for the program: the close
    // sequence asks now, and a window still open after it (work the user
    // kept unsaved, or a box in front) cancels the session's end.
    void CloseForSessionEnd(QSessionManager& session);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CloseIfRequested();
    // Whether no box or dialog of the program stands in front of the window.
    bool IsFree() const;

    CDialog& m_dialog;
    bool m_requested = false;
    bool m_closing = false;
};

} // namespace platform
