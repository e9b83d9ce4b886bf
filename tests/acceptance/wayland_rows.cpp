// A subset of the scenarios on Wayland, the default session of the major
// desktops: the program on Qt's wayland platform in a headless sway, keys
// from a virtual keyboard. Skipped, saying why, where sway cannot start.
#include <gtest/gtest.h>

#include "languagefiles.h"
#include "scenariofolder.h"
#include "waiting.h"
#include "waylandsession.h"

namespace {

class WaylandScenario : public testing::Test {
protected:
    WaylandScenario() : m_session(m_folder.Name()) {}

    void SetUp() override
    {
        if (!m_session.Failure().empty())
            GTEST_SKIP() << "No Wayland compositor for these scenarios: " << m_session.Failure();
        m_folder.WriteFile("master.lng", SampleMaster());
        m_folder.WriteFile("de.lng", SampleTranslation());
    }

    void TearDown() override
    {
        if (HasFailure())
            m_session.TakePicture(m_folder.Path("screen.png"));
    }

    void Start()
    {
        m_program = std::make_unique<BackgroundProcess>(std::vector<std::string>{PARLENDO_PROGRAM},
                                                        m_session.ClientEnvironment(), m_folder.Path("program.log"),
                                                        m_folder.Name());
        ASSERT_TRUE(m_program->Started());
        ExpectFocused(kEditorWindow);
    }

    // Waits until the window titled `title` has the keyboard.
    void ExpectFocused(const std::string& title)
    {
        std::vector<CompositorWindow> shown;
        const bool focused = WaitUntil([&] {
            shown = m_session.Windows();
            return std::any_of(shown.begin(), shown.end(),
                               [&](const CompositorWindow& window) { return window.focused && window.title == title; });
        });
        std::string windows;
        for (const CompositorWindow& window : shown)
            windows += " \"" + window.title + "\"" + (window.focused ? " (focused)" : "");
        ASSERT_TRUE(focused) << "The window \"" << title << "\" did not take the keyboard; shown:" << windows;
    }

    void ChooseFile(const std::string& dialog, const std::string& name)
    {
        ExpectFocused(dialog);
        m_session.Type(m_folder.Path(name));
        m_session.Press("Return");
        ExpectFocused(kEditorWindow);
    }

    // Item 2 has no translation yet: what is typed is all its text.
    void StartOpenThePairAndTypeItemTwo()
    {
        ASSERT_NO_FATAL_FAILURE(Start());
        m_session.Press("ctrl+shift+o");
        ASSERT_NO_FATAL_FAILURE(ChooseFile(kOpenFileDialog, "master.lng"));
        m_session.Press("ctrl+o");
        ASSERT_NO_FATAL_FAILURE(ChooseFile(kOpenFileDialog, "de.lng"));
        m_session.Press("F3");
        m_session.Type("Zwei");
    }

    void ExpectFile(const std::string& name, const std::string& bytes)
    {
        const std::optional<std::string> mismatch = m_folder.WaitForFile(name, bytes);
        EXPECT_FALSE(mismatch) << *mismatch;
    }

    int ExpectExit()
    {
        std::optional<int> status;
        EXPECT_TRUE(WaitUntil([&] { return (status = m_program->ExitStatus()).has_value(); }))
            << "The program did not end";
        return status.value_or(-1);
    }

    ScenarioFolder m_folder;
    WaylandSession m_session;
    std::unique_ptr<BackgroundProcess> m_program;
};

TEST_F(WaylandScenario, OpenStepTypeSave_AltF4_Ends)
{
    ASSERT_NO_FATAL_FAILURE(StartOpenThePairAndTypeItemTwo());
    m_session.Press("ctrl+s");
    ExpectFile("de.lng", LanguageFile({{1, "Eins"}, {2, "Zwei"}, {3, "Drei"}}));
    m_session.Press("alt+F4");
    EXPECT_EQ(ExpectExit(), 0);
}

TEST_F(WaylandScenario, Typed_AltF4_AsksUntilAnswered_YesSaves)
{
    ASSERT_NO_FATAL_FAILURE(StartOpenThePairAndTypeItemTwo());
    m_session.Press("alt+F4");
    ExpectFocused(kMessageBox);
    // Escape does not answer for the user: had it said No, nothing would
    // be saved.
    m_session.Press("Escape");
    ExpectFocused(kMessageBox);
    m_session.Press("alt+y");
    ExpectFile("de.lng", LanguageFile({{1, "Eins"}, {2, "Zwei"}, {3, "Drei"}}));
    EXPECT_EQ(ExpectExit(), 0);
}

} // namespace
