#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "desktopuser.h"
#include "process.h"
#include "scenariofolder.h"
#include "screenreader.h"
#include "xdisplay.h"

// The captions a user sees.
inline constexpr const char* kEditorWindow = "Kestrow Translator";
// Message boxes carry the program's name.
inline constexpr const char* kMessageBox = "parlendo";
inline constexpr const char* kOpenFileDialog = "Open";
inline constexpr const char* kSaveFileDialog = "Save As";
inline constexpr const char* kNewItemDialog = "New item to master file";
inline constexpr const char* kFindDialog = "Find item";
inline constexpr const char* kGotoDialog = "Goto item";
inline constexpr const char* kAboutBox = "About Versivo";

// A step of a scenario that did not come about; the scenario stops there.
struct ScenarioFailed : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A scenario that cannot be played here, and why; it is skipped.
struct ScenarioSkipped : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// One scenario's world: a folder of its own, an X display of its own with a
// window manager, the built program started there and a user at the keys.
// Every wait is for something the user would see; a step that does not
// come about fails the scenario with what the screen showed instead.
class ScenarioRun {
public:
    ScenarioRun();
    ~ScenarioRun();

    // Empty when the display could not be started: the scenario is skipped.
    std::string DisplayFailure() const;

    // Files in the scenario's folder.
    std::string Path(const std::string& name) const;
    void WriteFile(const std::string& name, const std::string& bytes) const;
    std::optional<std::string> ReadFile(const std::string& name) const;

    // Starts the program and waits for its window to take the keyboard;
    // with `wrapper`, the program runs under that command (strace ...).
    void Start(const std::vector<std::string>& wrapper = {});
    // Ends the program and the window manager, then starts both in the
    // same instant and waits for the program's window to show.
    void StartBesideNewWindowManager();
    // Starts the program where a screen reader follows it (the scenario is
    // skipped where none can) and waits for its window to take the keyboard.
    void StartWithScreenReader();

    // Keys and typing go to whichever window has the keyboard.
    void Press(const std::string& keys) const;
    void Type(const std::string& text) const;

    // Waits until the window with `title` has the keyboard; its id.
    std::string ExpectActive(const std::string& title) const;
    // Waits until window `id` has gone.
    void ExpectGone(const std::string& id) const;
    // Waits until exactly these windows are shown, in any order.
    void ExpectWindows(std::vector<std::string> titles) const;

    // In the open or save dialog that has the keyboard, types the folder's
    // file `name` as a full path and presses Return.
    void ChooseFile(const std::string& dialogTitle, const std::string& name) const;
    // The open commands by their keys, answered with the folder's file.
    void OpenMaster(const std::string& name) const;
    void OpenTranslation(const std::string& name) const;
    // In the message box that has the keyboard (the program's name is its
    // caption), presses `keys` and waits until the box has gone.
    void Answer(const std::string& keys) const;
    // In the message box that has the keyboard, copies what it says with
    // Ctrl+C and fails unless that is `text`, its message, a line break and
    // what is said below it.
    void ExpectMessage(const std::string& text) const;
    // Opens and closes the About box from the Help menu: once it has come
    // and gone, the program has handled every key pressed before.
    void Settle() const;

    // Waits until the folder's file `name` holds exactly `bytes`.
    void ExpectFile(const std::string& name, const std::string& bytes) const;
    // Waits for the program to end; its exit status.
    int ExpectExit() const;
    // Sends the program `signal`, as `kill` does from outside.
    void Signal(int signal) const;

    const DesktopUser& User() const { return *m_user; }

    // What the screen reader of StartWithScreenReader hears and reads.
    ScreenReader& Reader() const { return *m_reader; }
    // Waits until the object with the keyboard focus has `role` and
    // `name`, and its description holds `description`.
    void ExpectFocused(const std::string& role, const std::string& name, const std::string& description) const;
    // Waits until the edit with the keyboard focus holds exactly `text`.
    void ExpectFocusedText(const std::string& text) const;
    // Waits until the reader has heard a name or description change to a
    // text that holds `text`.
    void ExpectHeard(const std::string& text) const;
    // Waits until the program has an object with `role` and `name` whose
    // description holds `description`.
    void ExpectObject(const std::string& role, const std::string& name, const std::string& description) const;

private:
    void StartProgram(Environment environment, const std::vector<std::string>& wrapper = {});
    [[noreturn]] void Fail(const std::string& what) const;
    std::string ShownWindows() const;
    std::string ProgramState() const;

    // First, so that it goes last, after every program that wrote there.
    ScenarioFolder m_files;
    const std::string m_folder;
    std::unique_ptr<XDisplay> m_display;
    std::unique_ptr<DesktopUser> m_user;
    std::unique_ptr<ScreenReader> m_reader;
    std::unique_ptr<BackgroundProcess> m_program;
};
