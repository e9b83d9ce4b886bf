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

    // What the clipboard holds as text.
    std::string Clipboard() const;

    std::vector<ShownWindow> Windows() const;
    // The window that the window manager made active, if any.
    std::optional<ShownWindow> ActiveWindow() const;
    // Whether the X server gives key presses to window `id`: the window
    // manager marks a window active before the focus has moved there.
    bool HasInputFocus(const std::string& id) const;
    // The program's windows that the window manager does not manage, such
    // as menus and completion lists, which take the keyboard while shown.
    std::vector<std::string> Popups() const;
    // Where the close button of window `id`'s title bar is on the screen.
    std::optional<std::pair<int, int>> CloseButtonOf(const std::string& id) const;

private:
    CommandResult Run(const std::vector<std::string>& command) const;

    Environment m_display;
    std::string m_errorLog;
};
