#pragma once

#include <optional>
#include <string>
#include <vector>

#include "process.h"

// A window as the window manager lists it.
struct ShownWindow {
    std::string id;
    std::string title;
};

// The person at an X display: presses keys and types through the server's
// test extension, as a keyboard does, into whichever window has the focus,
// and sees the windows that the window manager shows.
class DesktopUser {
public:
    DesktopUser(Environment display, std::string errorLog);

    // Keys in xdotool's names, e.g. "ctrl+shift+o", "Return", "alt+y".
    void Press(const std::string& keys) const;
    void Type(const std::string& text) const;
    // A left click on the screen at `x`, `y`.
    void Click(int x, int y) const;

    std::vector<ShownWindow> Windows() const;
    // The window that has the keyboard, if any.
    std::optional<ShownWindow> ActiveWindow() const;
    // Where the close button of window `id`'s title bar is on the screen.
    std::optional<std::pair<int, int>> CloseButtonOf(const std::string& id) const;

private:
    CommandResult Run(const std::vector<std::string>& command) const;

    Environment m_display;
    std::string m_errorLog;
};
