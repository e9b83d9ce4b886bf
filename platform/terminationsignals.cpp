#include "terminationsignals.h"

#include <atomic>
#include <cerrno>

#include <sys/socket.h>
#include <unistd.h>

#include <QSocketNotifier>

namespace platform {

namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

// Where the handler writes; a handler may touch nothing but a lock-free atomic.
std::atomic<int> g_writeEnd{-1};

} // namespace

TerminationSignals::TerminationSignals(QObject* parent) : QObject(parent)
{
    // Without the pair the signals keep their usual effect.
    // Non-blocking, so that a handler never waits on a full socket.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, m_sockets) != 0)
        return;
    g_writeEnd = m_sockets[0];
    m_notifier = new QSocketNotifier(m_sockets[1], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &TerminationSignals::Drain);

    struct sigaction action {};
    action.sa_handler = &TerminationSignals::Handle;
    sigemptyset(&action.sa_mask);
    // The interrupted call goes on: a save in progress is not cut short.
    action.sa_flags = SA_RESTART;
    for (int index = 0; index < int(std::size(kSignals)); ++index) {
        ::sigaction(kSignals[index], nullptr, &m_previous[index]);
        if (m_previous[index].sa_handler != SIG_IGN)
            ::sigaction(kSignals[index], &action, nullptr);
    }
}

TerminationSignals::~TerminationSignals()
{
    if (m_sockets[0] < 0)
        return;
    for (int index = 0; index < int(std::size(kSignals)); ++index)
        ::sigaction(kSignals[index], &m_previous[index], nullptr);
    g_writeEnd = -1;
    ::close(m_sockets[0]);
    ::close(m_sockets[1]);
}

void TerminationSignals::Handle(int)
{
    const int savedErrno = errno;
    const char byte = 1;
    const int writeEnd = g_writeEnd.load();
    if (writeEnd >= 0) {
        // A full socket already holds a byte that tells the same.
        [[maybe_unused]] const ssize_t written = ::write(writeEnd, &byte, 1);
    }
    errno = savedErrno;
}

void TerminationSignals::Drain()
{
    char bytes[64];
    while (::read(m_sockets[1], bytes, sizeof bytes) > 0) {
    }
    emit Arrived();
}

} // namespace platform
