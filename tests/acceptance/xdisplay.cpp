#include "xdisplay.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <array>

#include "waiting.h"

namespace {

// Read from the server until it names its display or gives up.
std::string ReadDisplayNumber(int fd, BackgroundProcess& server)
{
    std::string number;
    const bool named = WaitUntil([&] {
        if (server.ExitStatus())
            return true;
        pollfd ready{fd, POLLIN, 0};
        if (poll(&ready, 1, 0) <= 0)
            return false;
        std::array<char, 32> buffer{};
        const ssize_t got = read(fd, buffer.data(), buffer.size());
        if (got <= 0)
            return true;
        number.append(buffer.data(), static_cast<std::size_t>(got));
        return number.find('\n') != std::string::npos;
    });
    if (!named || number.find('\n') == std::string::npos)
        return {};
    return number.substr(0, number.find('\n'));
}

} // namespace

XDisplay::XDisplay(const std::string& folder)
{
    for (const char* tool : {"Xvfb", "openbox", "xdotool", "wmctrl", "xprop", "xwininfo", "xclip"}) {
        if (!IsOnPath(tool)) {
            m_failure = std::string(tool) + " is not installed";
            return;
        }
    }
    // On a busy machine a fresh server now and then takes no clients; the
    // next one does.
    for (int attempt = 0; attempt < 3 && !Start(folder); ++attempt) {
    }
}

bool XDisplay::Start(const std::string& folder)
{
    m_windowManager.reset();
    m_server.reset();
    m_name.clear();
    m_windowManagerLog = folder + "/openbox.log";
    if (StartServer(folder) && StartWindowManager() && WaitForWindowManager())
        return true;
    m_name.clear();
    return false;
}

bool XDisplay::WindowManagerRuns() const
{
    return m_windowManager && !m_windowManager->ExitStatus();
}

void XDisplay::EndWindowManager()
{
    m_windowManager.reset();
}

Environment XDisplay::ClientEnvironment() const
{
    // The suite runs under the offscreen platform; a program here must not.
    return {{{"DISPLAY", m_name}}, {"QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "XAUTHORITY"}};
}

bool XDisplay::StartServer(const std::string& folder)
{
    std::array<int, 2> pipeEnds{};
    if (pipe2(pipeEnds.data(), O_CLOEXEC) != 0) {
        m_failure = "no pipe for the X server's display number";
        return false;
    }
    // The server picks a free display and writes its number to the pipe,
    // so scenarios on the same machine never meet. It keeps running as it
    // is when its last client goes, as a scenario may start a new program
    // and window manager on it.
    m_server = std::make_unique<BackgroundProcess>(
        std::vector<std::string>{"Xvfb", "-displayfd", std::to_string(pipeEnds[1]), "-screen", "0", "1280x1024x24",
                                 "-nolisten", "tcp", "-noreset"},
        Environment{}, folder + "/xvfb.log", std::string{}, pipeEnds[1]);
    close(pipeEnds[1]);
    const std::string number = m_server->Started() ? ReadDisplayNumber(pipeEnds[0], *m_server) : std::string{};
    close(pipeEnds[0]);
    if (number.empty()) {
        m_failure = "Xvfb did not start (see " + folder + "/xvfb.log)";
        return false;
    }
    m_name = ":" + number;
    const bool answers = WaitUntil([&] {
        return m_server->ExitStatus()
               || RunCommand({"xdotool", "getdisplaygeometry"}, ClientEnvironment()).exitCode == 0;
    });
    if (!answers || m_server->ExitStatus()) {
        m_failure = "Xvfb on " + m_name + " takes no clients (see " + folder + "/xvfb.log)";
        return false;
    }
    return true;
}

bool XDisplay::StartWindowManager()
{
    m_windowManager = std::make_unique<BackgroundProcess>(
        std::vector<std::string>{"openbox", "--sm-disable", "--config-file", PARLENDO_OPENBOX_CONFIG},
        ClientEnvironment(), m_windowManagerLog);
    if (!m_windowManager->Started()) {
        m_failure = "openbox did not start (see " + m_windowManagerLog + ")";
        return false;
    }
    return true;
}

bool XDisplay::WaitForWindowManager()
{
    // openbox lists the windows it manages once it has started up. A program
    // started before that shows its window too, but may not get the keyboard
    // from it: a window manager takes over the windows it finds without
    // activating them.
    const bool managed = WaitUntil([&] {
        return m_windowManager->ExitStatus()
               || RunCommand({"xprop", "-root", "_NET_CLIENT_LIST"}, ClientEnvironment()).output.find("window id")
                      != std::string::npos;
    });
    if (!managed || m_windowManager->ExitStatus()) {
        m_failure = "openbox did not start (see " + m_windowManagerLog + ")";
        return false;
    }
    return true;
}
