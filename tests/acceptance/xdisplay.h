#pragma once

#include <memory>
#include <string>

#include "process.h"

// A virtual X display of its own with a window manager on it, for one
// scenario; both go when the object goes.
class XDisplay {
public:
    // Logs go into `folder`. Started() tells whether it worked; if not,
    // Failure() says why.
    explicit XDisplay(const std::string& folder);

    bool Started() const { return !m_name.empty(); }
    const std::string& Failure() const { return m_failure; }
    // The value DISPLAY takes, e.g. ":3".
    const std::string& Name() const { return m_name; }
    bool WindowManagerRuns() const;
    // The window manager, ended and started again; StartWindowManager does
    // not wait for it to take over, as a session's autostart does not.
    void EndWindowManager();
    bool StartWindowManager();
    bool WaitForWindowManager();
    // This process's environment pointed at the display.
    Environment ClientEnvironment() const;

private:
    bool Start(const std::string& folder);
    bool StartServer(const std::string& folder);

    std::string m_name;
    std::string m_failure;
    std::string m_windowManagerLog;
    std::unique_ptr<BackgroundProcess> m_server;
    std::unique_ptr<BackgroundProcess> m_windowManager;
};
