/*
 * Plays the person at the display by running a small command-line tool for each action or look,
 * such as xdotool, wmctrl or xwininfo, and reading what it prints. Nothing is remembered between
 * calls, so two looks in a row may see different windows. Window ids come in two notations,
 * hexadecimal from wmctrl and decimal from xdotool, and are therefore compared as numbers, not as
 * text.
 */
#include "desktopuser.h"

#include <algorithm>
#include <sstream>

namespace {

// The number after `label` in xwininfo's report, e.g. "  Width: 518".
std::optional<int> ReportedValue(const std::string& report, const std::string& label)
{
    const auto at = report.find(label);
    if (at == std::string::npos)
        return std::nullopt;
    // stoi skips the blanks after the label and stops at the first character that is no digit, so
    // the rest of the report does no harm.
    return std::stoi(report.substr(at + label.size()));
}

} // namespace

DesktopUser::DesktopUser(Environment display, std::string errorLog)
    : m_display(std::move(display)),
      m_errorLog(std::move(errorLog))
{
}

CommandResult DesktopUser::Run(const std::vector<std::string>& command) const
{
    return RunCommand(command, m_display, m_errorLog);
}

std::string DesktopUser::Clipboard() const
{
    return Run({"xclip", "-out", "-selection", "clipboard"}).output;
}

void DesktopUser::Press(const std::string& keys) const
{
    Run({"xdotool", "key", "--clearmodifiers", keys});
}

void DesktopUser::Type(const std::string& text) const
{
    Run({"xdotool", "type", "--clearmodifiers", "--delay", "8", text});
}

void DesktopUser::Click(int x, int y) const
{
    // --sync holds the click back until the pointer has arrived; without it the click could land
    // at the old place.
    Run({"xdotool", "mousemove", "--sync", std::to_string(x), std::to_string(y), "click", "1"});
}

std::vector<ShownWindow> DesktopUser::Windows() const
{
    // "0x00400006  0 host Title with spaces"
    std::vector<ShownWindow> windows;
    std::istringstream lines(Run({"wmctrl", "-l"}).output);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        std::string id, desktop, host;
        // The first three fields hold no spaces. What remains is the title: std::ws drops the
        // padding before it, and getline keeps the spaces within it. A window without a title gets
        // an empty one.
        fields >> id >> desktop >> host;
        std::string title;
        std::getline(fields >> std::ws, title);
        windows.push_back({id, title});
    }
    return windows;
}

std::optional<ShownWindow> DesktopUser::ActiveWindow() const
{
    const CommandResult active = Run({"xdotool", "getactivewindow"});
    if (active.exitCode != 0)
        return std::nullopt;
    const unsigned long number = std::stoul(active.output);
    for (ShownWindow& window : Windows()) {
        // xdotool prints 4194310 for the window that wmctrl lists as 0x00400006. An active window
        // that is missing from the list, perhaps closed between the two commands, counts as none.
        if (std::stoul(window.id, nullptr, 16) == number)
            return window;
    }
    return std::nullopt;
}

std::vector<std::string> DesktopUser::Popups() const
{
    // Takes the program's visible windows and leaves out those in the window manager's list; what
    // remains was put on the screen without it.
    std::vector<unsigned long> managed;
    for (const ShownWindow& window : Windows())
        managed.push_back(std::stoul(window.id, nullptr, 16));
    std::vector<std::string> popups;
    std::istringstream ids(Run({"xdotool", "search", "--onlyvisible", "--class", "parlendo"}).output);
    for (std::string id; ids >> id;) {
        if (std::find(managed.begin(), managed.end(), std::stoul(id)) == managed.end())
            popups.push_back(id);
    }
    return popups;
}

bool DesktopUser::HasInputFocus(const std::string& id) const
{
    const CommandResult focus = Run({"xdotool", "getwindowfocus"});
    // `id` is read as hexadecimal, the form Windows() gives. The ids from Popups() are decimal and
    // would name another window here.
    return focus.exitCode == 0 && !focus.output.empty() && std::stoul(focus.output) == std::stoul(id, nullptr, 16);
}

std::optional<std::pair<int, int>> DesktopUser::CloseButtonOf(const std::string& id) const
{
    const std::string report = Run({"xwininfo", "-id", id}).output;
    const std::optional<int> x = ReportedValue(report, "Absolute upper-left X:");
    const std::optional<int> y = ReportedValue(report, "Absolute upper-left Y:");
    const std::optional<int> width = ReportedValue(report, "Width:");
    // The frame's extents: left, right, top, bottom.
    const std::string extents = Run({"xprop", "-id", id, "_NET_FRAME_EXTENTS"}).output;
    const auto equals = extents.find('=');
    if (!x || !y || !width || equals == std::string::npos)
        return std::nullopt;
    // From "= 1, 1, 20, 5" this reads left 1, right 1 and top 20; `comma` only swallows the
    // separators. A top of 0 means there is no title bar to click.
    std::istringstream numbers(extents.substr(equals + 1));
    int left = 0, right = 0, top = 0;
    char comma = 0;
    numbers >> left >> comma >> right >> comma >> top;
    if (top <= 0)
        return std::nullopt;
    // The close button is the last of the title bar, a few pixels in from
    // the frame's right edge (openbox's Clearlooks theme).
    return std::pair{*x + *width + right - top / 2 - 3, *y - top / 2};
}
