#pragma once

#include <csignal>

#include <QObject>

class QSocketNotifier;

namespace platform {

// SIGTERM, SIGINT and SIGHUP as a Qt signal on the user-interface thread.
// The handler only writes a byte to a socket pair; the event loop reads it
// and emits Arrived, where anything may be done. While the object lives,
// these signals no longer end the process by themselves; one the process
// was started to ignore (as nohup starts it) stays ignored.
class TerminationSignals : public QObject {
    Q_OBJECT

public:
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;

    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

signals:
    // One or more of the signals came since the last time.
    void Arrived();

private:
    static void Handle(int signal);
    void Drain();

    int m_sockets[2] = {-1, -1};
    QSocketNotifier* m_notifier = nullptr;
    struct sigaction m_previous[3] = {};
};

} // namespace platform
