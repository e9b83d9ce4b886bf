/*
 * Runs one scenario: a folder, an X display, a user who presses keys there, and the program under
 * test. Actions only send input, so methods such as ChooseFile and Answer first wait for the
 * window that is to receive it. An unmet expectation ends in Fail, which records the state of the
 * screen and throws, so the scenario stops there. A start method has to come before anything that
 * signals the program or waits for its exit, and StartWithScreenReader before anything that asks
 * the screen reader.
 */
#include "scenariorun.h"

#include <algorithm>
#include <sstream>

#include <gtest/gtest.h>

#include "waiting.h"

ScenarioRun::ScenarioRun() : m_folder(m_files.Name())
{
    // The user's tools need the display's environment, so the display comes first. Whether it
    // started is asked through DisplayFailure().
    m_display = std::make_unique<XDisplay>(m_folder);
    m_user = std::make_unique<DesktopUser>(m_display->ClientEnvironment(), m_folder + "/tools.log");
}

ScenarioRun::~ScenarioRun()
{
    // The program is ended while its X server still runs; losing the display first would make it
    // end for another reason.
    m_program.reset();
    m_user.reset();
    m_display.reset();
}

std::string ScenarioRun::DisplayFailure() const
{
    return m_display->Started() ? std::string{} : m_display->Failure();
}

std::string ScenarioRun::Path(const std::string& name) const
{
    return m_files.Path(name);
}

void ScenarioRun::WriteFile(const std::string& name, const std::string& bytes) const
{
    m_files.WriteFile(name, bytes);
}

std::optional<std::string> ScenarioRun::ReadFile(const std::string& name) const
{
    return m_files.ReadFile(name);
}

void ScenarioRun::Fail(const std::string& what) const
{
    // The windows are listed before the throw, while they are still on the screen. Recording the
    // failure also makes the scenario's folder stay. Callers rely on this method not returning:
    // ExpectActive, for one, reads its optional right after.
    ADD_FAILURE() << what << "\nShown windows: " << ShownWindows() << "\nThe program: " << ProgramState();
    throw ScenarioFailed(what);
}

std::string ScenarioRun::ShownWindows() const
{
    std::string shown;
    for (const ShownWindow& window : m_user->Windows())
        shown += (shown.empty() ? "\"" : ", \"") + window.title + "\"";
    // A window can be active and still lack the input focus; saying so explains a wait that failed
    // although the right title is shown.
    if (const std::optional<ShownWindow> active = m_user->ActiveWindow())
        shown += "; active: \"" + active->title + "\""
                 + (m_user->HasInputFocus(active->id) ? "" : " (without the X input focus)");
    if (const std::size_t popups = m_user->Popups().size(); popups > 0)
        shown += "; " + std::to_string(popups) + " menu or list open over them";
    return shown.empty() ? "none" : shown;
}

std::string ScenarioRun::ProgramState() const
{
    if (!m_program)
        return "not started";
    const std::optional<int> status = m_program->ExitStatus();
    if (status)
        return "ended with status " + std::to_string(*status);
    std::string state = "running";
    // Searches without --onlyvisible, unlike Popups(), so that windows created but never mapped
    // turn up in the report too.
    std::istringstream ids(
        RunCommand({"xdotool", "search", "--class", "parlendo"}, m_display->ClientEnvironment()).output);
    for (std::string id; ids >> id;) {
        const std::string report = RunCommand({"xwininfo", "-id", id}, m_display->ClientEnvironment()).output;
        const auto mapState = report.find("Map State: ");
        // "Map State: " is 11 characters long, so from "Map State: IsViewable" this takes
        // "IsViewable", up to the line's end. A window that closed after the search has no such
        // line and is reported as gone.
        state += "; window " + id + " "
                 + (mapState == std::string::npos
                        ? "gone"
                        : report.substr(mapState + 11, report.find('\n', mapState) - mapState - 11));
    }
    return state + (m_display->WindowManagerRuns() ? "" : "; the window manager has ended");
}

void ScenarioRun::Start(const std::vector<std::string>& wrapper)
{
    StartProgram(m_display->ClientEnvironment(), wrapper);
    ExpectActive(kEditorWindow);
}

void ScenarioRun::StartWithScreenReader()
{
    // The reader comes before the program, which has to run in the environment the reader
    // provides. Without a working reader the scenario is skipped, not failed.
    m_reader = std::make_unique<ScreenReader>(m_display->ClientEnvironment(), m_folder);
    if (!m_reader->Failure().empty())
        throw ScenarioSkipped("No screen reader can follow the program here: " + m_reader->Failure());
    StartProgram(m_reader->ProgramEnvironment());
    ExpectActive(kEditorWindow);
}

void ScenarioRun::StartBesideNewWindowManager()
{
    // Assigning a new process in StartProgram would start it before the old one ends, and two
    // editor windows could show. On the first round there is nothing to end.
    m_program.reset();
    m_display->EndWindowManager();
    // Nothing waits between these two starts, so the program may show its window before, while or
    // after the window manager takes over.
    StartProgram(m_display->ClientEnvironment());
    if (!m_display->StartWindowManager())
        Fail(m_display->Failure());
    // Asks only that the window is listed, not that it has the keyboard.
    ExpectWindows({kEditorWindow});
}

void ScenarioRun::StartProgram(Environment environment, const std::vector<std::string>& wrapper)
{
    // `environment` is this call's own copy, so the change does not reach the display's or the
    // reader's. Runtime files then go to the scenario's folder instead of the desktop session's.
    environment.set["XDG_RUNTIME_DIR"] = m_folder;
    std::vector<std::string> command = wrapper;
    // The wrapper's words come first: {"prlimit", "--as=1300000000", "--"} runs prlimit with the
    // program as its last argument. m_program then follows the process started for the wrapper,
    // and its exit status is the one seen.
    command.push_back(PARLENDO_PROGRAM);
    m_program = std::make_unique<BackgroundProcess>(command, environment, Path("program.log"), m_folder);
    if (!m_program->Started())
        Fail("The program " PARLENDO_PROGRAM " could not be started");
}

void ScenarioRun::Press(const std::string& keys) const
{
    m_user->Press(keys);
}

void ScenarioRun::Type(const std::string& text) const
{
    m_user->Type(text);
}

std::string ScenarioRun::ExpectActive(const std::string& title) const
{
    std::optional<ShownWindow> active;
    const bool focused = WaitUntil([&] {
        active = m_user->ActiveWindow();
        // All four must hold in the same poll. The title alone is not enough: the focus may not
        // have moved yet, or an open menu may still take the keys.
        return active && active->title == title && m_user->HasInputFocus(active->id) && m_user->Popups().empty();
    });
    if (!focused)
        Fail("The window \"" + title + "\" did not take the keyboard");
    // The id lets the caller wait for this very window to go, even when another with the same
    // title follows.
    return active->id;
}

void ScenarioRun::ExpectGone(const std::string& id) const
{
    // Compares ids as text, so `id` must be in the form Windows() gives, as ExpectActive returns
    // it. A window already gone passes at once.
    const auto shown = [&] {
        const std::vector<ShownWindow> windows = m_user->Windows();
        return std::any_of(windows.begin(), windows.end(), [&](const ShownWindow& window) { return window.id == id; });
    };
    if (!WaitUntil([&] { return !shown(); }))
        Fail("The window " + id + " did not go");
}

void ScenarioRun::ExpectWindows(std::vector<std::string> titles) const
{
    // Both lists are sorted, so the order does not matter but the number does: two windows with
    // the same title must be named twice.
    std::sort(titles.begin(), titles.end());
    const auto shownTitles = [&] {
        std::vector<std::string> shown;
        for (const ShownWindow& window : m_user->Windows())
            shown.push_back(window.title);
        std::sort(shown.begin(), shown.end());
        return shown;
    };
    if (!WaitUntil([&] { return shownTitles() == titles; })) {
        std::string expected;
        for (const std::string& title : titles)
            expected += (expected.empty() ? "\"" : ", \"") + title + "\"";
        Fail("Expected exactly these windows: " + expected);
    }
}

void ScenarioRun::ChooseFile(const std::string& dialogTitle, const std::string& name) const
{
    const std::string dialog = ExpectActive(dialogTitle);
    // The file name field has the keyboard when the dialog opens.
    Type(Path(name));
    Press("Return");
    ExpectGone(dialog);
}

void ScenarioRun::OpenMaster(const std::string& name) const
{
    ExpectActive(kEditorWindow);
    Press("ctrl+shift+o");
    ChooseFile(kOpenFileDialog, name);
    // A file that is refused brings up a message box, and this wait then fails. Scenarios that
    // expect a refusal call ChooseFile and Answer themselves.
    ExpectActive(kEditorWindow);
}

void ScenarioRun::OpenTranslation(const std::string& name) const
{
    ExpectActive(kEditorWindow);
    Press("ctrl+o");
    ChooseFile(kOpenFileDialog, name);
    ExpectActive(kEditorWindow);
}

void ScenarioRun::Answer(const std::string& keys) const
{
    // Waiting for this box by its id keeps a second question, which has the same title, from being
    // taken for the first.
    const std::string box = ExpectActive(kMessageBox);
    Press(keys);
    ExpectGone(box);
}

void ScenarioRun::ExpectMessage(const std::string& text) const
{
    ExpectActive(kMessageBox);
    // The box's text is read by copying it to the clipboard, which may take a moment to change,
    // hence the polling. The box stays open and still needs an Answer.
    Press("ctrl+c");
    if (!WaitUntil([&] { return m_user->Clipboard() == text; }))
        Fail("The message box should say \"" + text + "\"\nbut says \"" + m_user->Clipboard() + '"');
}

void ScenarioRun::Settle() const
{
    ExpectActive(kEditorWindow);
    // Keys are handled in the order they were sent, so once the about box shows, the program has
    // taken in everything typed before it. Closing the box leaves the editor as it was.
    Press("alt+h");
    Press("a");
    const std::string about = ExpectActive(kAboutBox);
    Press("Escape");
    ExpectGone(about);
    ExpectActive(kEditorWindow);
}

void ScenarioRun::ExpectFile(const std::string& name, const std::string& bytes) const
{
    if (const std::optional<std::string> mismatch = m_files.WaitForFile(name, bytes))
        Fail(*mismatch);
}

void ScenarioRun::Signal(int signal) const
{
    m_program->Signal(signal);
}

int ScenarioRun::ExpectExit() const
{
    std::optional<int> status;
    // The status is stored by the poll that finds it. A program ended by a signal gives 128 plus
    // the signal's number.
    if (!WaitUntil([&] { return (status = m_program->ExitStatus()).has_value(); }))
        Fail("The program did not end");
    return *status;
}

namespace {

std::string Shown(const AccessibleObject& object)
{
    return object.role + " \"" + object.name + "\" described as \"" + object.description + "\"";
}

bool Fits(const AccessibleObject& object, const std::string& role, const std::string& name,
          const std::string& description)
{
    // Role and name must match exactly, the description only in part; an empty `description` fits
    // any.
    return object.role == role && object.name == name && object.description.find(description) != std::string::npos;
}

} // namespace

void ScenarioRun::ExpectFocused(const std::string& role, const std::string& name, const std::string& description) const
{
    std::optional<AccessibleObject> focused;
    // Each poll overwrites `focused`, so the message below describes what the last one found. The
    // assignment is tested first, so an empty result is never read.
    if (WaitUntil([&] { return (focused = m_reader->Focused()) && Fits(*focused, role, name, description); }))
        return;
    Fail("The screen reader should find the focus in the " + role + " \"" + name + "\" described with \"" + description
         + "\"\nbut finds it " + (focused ? "in the " + Shown(*focused) : std::string("nowhere")));
}

void ScenarioRun::ExpectFocusedText(const std::string& text) const
{
    std::optional<AccessibleObject> focused;
    // The whole text must be equal, unlike the description in Fits(), where a part is enough.
    if (WaitUntil([&] { return (focused = m_reader->Focused()) && focused->text == text; }))
        return;
    Fail("The screen reader should find \"" + text + "\" in the edit with the focus\nbut finds "
         + (focused ? "the " + Shown(*focused) + " holding \"" + focused->text + "\"" : std::string("no focus")));
}

void ScenarioRun::ExpectHeard(const std::string& text) const
{
    if (!m_reader->Heard(text))
        Fail("The screen reader did not hear \"" + text + "\"; it heard:\n" + m_reader->HeardSoFar());
}

void ScenarioRun::ExpectObject(const std::string& role, const std::string& name, const std::string& description) const
{
    std::vector<AccessibleObject> objects;
    const bool found = WaitUntil([&] {
        // Kept outside the lambda so that a failure lists the same objects that the last poll
        // searched.
        objects = m_reader->Objects();
        return std::any_of(objects.begin(), objects.end(),
                           [&](const AccessibleObject& object) { return Fits(object, role, name, description); });
    });
    if (found)
        return;
    std::string all;
    for (const AccessibleObject& object : objects)
        all += "\n  " + Shown(object);
    Fail("The screen reader should find a " + role + " \"" + name + "\" described with \"" + description
         + "\"; it finds:" + all);
}
