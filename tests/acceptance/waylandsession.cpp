#include "waylandsession.h"

#include <pwd.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>

#include "sanitizerbuild.h"
#include "waiting.h"

namespace {

// A new virtual keyboard reaches the program a moment after it appears, once
// the program has read its keymap; built with AddressSanitizer, on two busy
// cores, that reading took longer than 300 ms and the first keys were lost.
const char* const kKeyboardSettleMs = kAddressSanitizerBuild ? "1500" : "300";

// wtype's arguments for keys such as "ctrl+shift+o": the modifiers held
// around the key, which is named as X names it.
void AppendKey(std::vector<std::string>& arguments, const std::string& chord)
{
    std::vector<std::string> parts;
    std::istringstream in(chord);
    for (std::string part; std::getline(in, part, '+');)
        parts.push_back(part);
    const std::string key = parts.back();
    parts.pop_back();
    for (const std::string& modifier : parts)
        arguments.insert(arguments.end(), {"-M", modifier});
    arguments.insert(arguments.end(), {"-k", key == "Next" ? "Page_Down" : key == "Prior" ? "Page_Up" : key});
    for (auto modifier = parts.rbegin(); modifier != parts.rend(); ++modifier)
        arguments.insert(arguments.end(), {"-m", *modifier});
    // Room for the program to take each key before the next.
    arguments.insert(arguments.end(), {"-s", "50"});
}

} // namespace

WaylandSession::WaylandSession(const std::string& folder) : m_errorLog(folder + "/tools.log")
{
    for (const char* tool : {"sway", "swaymsg", "wtype", "grim", "setpriv"}) {
        if (!IsOnPath(tool)) {
            m_failure = std::string(tool) + " is not installed";
            return;
        }
    }
    if (!Start(folder) && m_failure.empty())
        m_failure = "sway did not start (see " + folder + "/sway.log)";
}

WaylandSession::~WaylandSession()
{
    m_compositor.reset();
    if (!m_runtimeFolder.empty())
        std::filesystem::remove_all(m_runtimeFolder);
}

bool WaylandSession::Start(const std::string& folder)
{
    // sway refuses to run as root: as root it runs as nobody, in a runtime
    // folder of that user's, which the program's root reaches as well.
    const bool root = geteuid() == 0;
    const passwd* nobody = root ? getpwnam("nobody") : nullptr;
    if (root && !nobody) {
        m_failure = "running as root, and there is no user nobody for sway";
        return false;
    }
    std::string pattern = "/tmp/parlendo-wayland-XXXXXX";
    if (!mkdtemp(pattern.data()))
        return false;
    m_runtimeFolder = pattern;
    if (root && chown(m_runtimeFolder.c_str(), nobody->pw_uid, nobody->pw_gid) != 0)
        return false;
    std::vector<std::string> command{"sway", "--config", "/dev/null"};
    if (root)
        command.insert(command.begin(), {"setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups"});
    Environment compositor{{{"XDG_RUNTIME_DIR", m_runtimeFolder},
                            {"WLR_BACKENDS", "headless"},
                            {"WLR_LIBINPUT_NO_DEVICES", "1"},
                            {"WLR_RENDERER", "pixman"},
                            {"HOME", m_runtimeFolder}},
                           {"DISPLAY", "WAYLAND_DISPLAY", "SWAYSOCK"}};
    m_compositor = std::make_unique<BackgroundProcess>(command, compositor, folder + "/sway.log");
    std::string display, ipc;
    const bool listening = WaitUntil([&] {
        if (m_compositor->ExitStatus())
            return true;
        for (const auto& entry : std::filesystem::directory_iterator(m_runtimeFolder)) {
            const std::string name = entry.path().filename().string();
            if (name.rfind("wayland-", 0) == 0 && name.find(".lock") == std::string::npos)
                display = name;
            else if (name.rfind("sway-ipc.", 0) == 0)
                ipc = entry.path().string();
        }
        return !display.empty() && !ipc.empty();
    });
    if (!listening || m_compositor->ExitStatus())
        return false;
    m_client = {{{"XDG_RUNTIME_DIR", m_runtimeFolder},
                 {"WAYLAND_DISPLAY", display},
                 {"SWAYSOCK", ipc},
                 {"QT_QPA_PLATFORM", "wayland"},
                 // The compositor draws in software, and so does the program:
                 // an integration of no such name leaves it shared memory
                 // alone, without the graphics library, which a sanitized
                 // program would find leaking at exit.
                 {"QT_WAYLAND_CLIENT_BUFFER_INTEGRATION", "none"}},
                {"DISPLAY", "XAUTHORITY"}};
    return WaitUntil([&] { return Run({"swaymsg", "-t", "get_tree"}).exitCode == 0; });
}

CommandResult WaylandSession::Run(const std::vector<std::string>& command) const
{
    return RunCommand(command, m_client, m_errorLog);
}

void WaylandSession::Press(const std::string& keys) const
{
    std::vector<std::string> command{"wtype", "-s", kKeyboardSettleMs};
    std::istringstream chords(keys);
    for (std::string chord; chords >> chord;)
        AppendKey(command, chord);
    Run(command);
}

void WaylandSession::Type(const std::string& text) const
{
    Run({"wtype", "-s", kKeyboardSettleMs, "-d", "8", "--", text});
}

std::vector<CompositorWindow> WaylandSession::Windows() const
{
    std::vector<CompositorWindow> windows;
    std::istringstream lines(
        Run({"sh", "-c", "swaymsg -t get_tree -r | /usr/bin/python3 \"$0\"", PARLENDO_COMPOSITOR_WINDOWS}).output);
    for (std::string line; std::getline(lines, line);)
        if (!line.empty())
            windows.push_back({line.substr(1), line[0] == '1'});
    return windows;
}

bool WaylandSession::TakePicture(const std::string& path) const
{
    return Run({"grim", path}).exitCode == 0;
}
