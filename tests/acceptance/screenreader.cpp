/*
 * Runs a D-Bus session bus for one scenario and turns the output of a Python script into what a
 * screen reader would know. The constructor leaves either a reason in m_failure or an environment
 * that leads both the program and the script to that bus. Focused and Objects start the script
 * afresh for each question and parse its answer. Changes come from one long-running listener
 * instead, whose log Heard rereads, so Listen has to come before the change that is awaited.
 */
#include "screenreader.h"

#include <fstream>
#include <sstream>

#include "waiting.h"

namespace {

// Debian's interpreter, for which python3-pyatspi is installed, whatever
// other python3 comes first on PATH.
constexpr const char* kPython = "/usr/bin/python3";

// Empty fields between separators are kept, so later ones hold their place, but none follows a
// final separator: "a,,b," split at commas gives "a", "" and "b".
std::vector<std::string> Fields(const std::string& line, char separator)
{
    std::vector<std::string> fields;
    std::istringstream in(line);
    for (std::string field; std::getline(in, field, separator);)
        fields.push_back(field);
    return fields;
}

// Fields come in the order role, name, description, text; those missing at the end stay empty.
AccessibleObject ObjectOf(const std::vector<std::string>& fields)
{
    AccessibleObject object;
    if (fields.size() > 0)
        object.role = fields[0];
    if (fields.size() > 1)
        object.name = fields[1];
    if (fields.size() > 2)
        object.description = fields[2];
    if (fields.size() > 3)
        object.text = fields[3];
    return object;
}

// A file that cannot be opened reads as empty.
std::string ReadAll(const std::string& path)
{
    std::ifstream file(path);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

} // namespace

ScreenReader::ScreenReader(const Environment& display, const std::string& folder)
    : m_folder(folder),
      m_environment(display)
{
    if (!IsOnPath("dbus-daemon")) {
        m_failure = "dbus-daemon is not installed";
        return;
    }
    if (RunCommand({kPython, "-c", "import pyatspi"}, display).exitCode != 0) {
        m_failure = "python3-pyatspi is not installed";
        return;
    }
    // A bus of the scenario's own, which starts the accessibility bus when
    // the program asks for it; the program's accessibility is on whether or
    // not the desktop says a screen reader runs.
    const std::string address = "unix:path=" + folder + "/session-bus";
    // With --nofork the daemon stays the process m_bus holds, so its exit status tells whether the
    // bus still runs.
    m_bus = std::make_unique<BackgroundProcess>(
        std::vector<std::string>{"dbus-daemon", "--session", "--nofork", "--nopidfile", "--address=" + address},
        display, folder + "/session-bus.log");
    // insert_or_assign rather than operator[] and a literal, which GCC 12's
    // -O3 misreads as an overlapping copy (-Wrestrict).
    m_environment.set.insert_or_assign("DBUS_SESSION_BUS_ADDRESS", address);
    m_environment.set.insert_or_assign("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", std::string("1"));
    m_environment.unset.push_back("AT_SPI_BUS_ADDRESS");
    // An exited daemon ends the wait at once, which is why the exit status is checked again below.
    const bool answers = WaitUntil([&] {
        return m_bus->ExitStatus()
               || RunCommand({"dbus-send", "--session", "--dest=org.freedesktop.DBus", "/org/freedesktop/DBus",
                              "org.freedesktop.DBus.GetId"},
                             m_environment)
                          .exitCode
                      == 0;
    });
    if (!answers || m_bus->ExitStatus())
        m_failure = "no session bus started (see " + folder + "/session-bus.log)";
}

CommandResult ScreenReader::Ask(const std::string& question) const
{
    return RunCommand({kPython, PARLENDO_SCREEN_READER, question}, m_environment, m_folder + "/screenreader.log");
}

std::optional<AccessibleObject> ScreenReader::Focused() const
{
    const CommandResult answer = Ask("focused");
    if (answer.exitCode != 0)
        return std::nullopt;
    return ObjectOf(Fields(answer.output, '\n'));
}

std::vector<AccessibleObject> ScreenReader::Objects() const
{
    std::vector<AccessibleObject> objects;
    std::istringstream lines(Ask("objects").output);
    for (std::string line; std::getline(lines, line);)
        objects.push_back(ObjectOf(Fields(line, '\t')));
    return objects;
}

void ScreenReader::Listen()
{
    // Without -u Python would buffer output that goes to a file, and changes would reach the log
    // late.
    m_listener =
        std::make_unique<BackgroundProcess>(std::vector<std::string>{kPython, "-u", PARLENDO_SCREEN_READER, "listen"},
                                            m_environment, m_folder + "/heard.log");
    WaitUntil([&] { return HeardSoFar().find("listening") != std::string::npos; });
}

std::string ScreenReader::HeardSoFar() const
{
    return ReadAll(m_folder + "/heard.log");
}

bool ScreenReader::Heard(const std::string& text) const
{
    // Each poll reads the log from its start, so a change heard before this call counts too.
    return WaitUntil([&] {
        std::istringstream lines(HeardSoFar());
        for (std::string line; std::getline(lines, line);) {
            const std::vector<std::string> fields = Fields(line, '\t');
            if (fields.size() > 2 && fields[2].find(text) != std::string::npos)
                return true;
        }
        return false;
    });
}
