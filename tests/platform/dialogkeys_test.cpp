#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include "commandids.h"
#include "testdialog.h"
#include "textfield.h"
#include "windowtesting.h"

namespace {

// Records what it hears of its modal dialogs' idle times.
class IdleOwner : public TestDialog {
public:
    IdleOwner() : TestDialog(testres::kPlainDialog) {}
    void OnEnterIdle(platform::IdleReason reason, platform::CWnd* who) override
    {
        // The pointer is kept only to be compared with the child's address, which the test does
        // while the child still exists.
        m_idleNotices.push_back({reason, who});
    }

    std::vector<std::pair<platform::IdleReason, platform::CWnd*>> m_idleNotices;
};

class DialogKeysTest : public WindowTest {
protected:
    // gtest calls this after the fixture, and so m_dialog, is constructed: the dialog object
    // exists before its resources are registered, but a test may create its window only
    // afterwards.
    void SetUp() override { testres::Register(); }

    // Gives `id` the focus and presses the key there as a user would.
    static void PressIn(TestDialog& dialog, int id, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // The focus has to move first, because PressKey takes no target.
        dialog.GotoDlgCtrl(id);
        PressKey(key, modifiers);
    }

    // Runs the dialog with one key pressed in control `id`; returns the result.
    int RunPressing(int id, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // The lambda does not call EndDialog, so this is only for keys that are expected to end
        // the dialog themselves.
        return RunModalWith(m_dialog, [&](QWidget&) { PressIn(m_dialog, id, key, modifiers); });
    }

    // gtest builds a new fixture for each test, so the recorded lists start empty and the switches
    // start at their defaults.
    TestDialog m_dialog;
};

TEST_F(DialogKeysTest, EnterInALineEditGivesTheDefaultButton)
{
    EXPECT_EQ(RunPressing(testres::kNameEdit, Qt::Key_Return), static_cast<int>(platform::IDOK));
}

TEST_F(DialogKeysTest, EnterOnAPushButtonPressesThatButtonWhateverTheRule)
{
    // The same switch stops the key in KeyWhoseRuleFailsSendsNothing; here the button's command
    // must arrive in spite of it.
    m_dialog.m_ruleHolds = false;
    RunModalWith(m_dialog, [this](QWidget&) {
        PressIn(m_dialog, testres::kPushButton, Qt::Key_Return);
        // EndResult is empty until something ends the dialog, so this shows that Enter did not go
        // on to the default button.
        EXPECT_FALSE(m_dialog.EndResult());
        m_dialog.EndDialog(0);
    });
    // The whole list is compared, so a second command from the same key press would fail as well.
    EXPECT_EQ(m_dialog.m_commands, std::vector<unsigned>{testres::kPushButton});
}

TEST_F(DialogKeysTest, EnterWithAnyModifiersTypesLineBreaksInAnEditThatTakesThem)
{
    RunModalWith(m_dialog, [this](QWidget&) {
        // One focus change serves all the typing below; each key goes to wherever the previous one
        // left the caret.
        m_dialog.GotoDlgCtrl(testres::kNotesEdit);
        TypeText(QStringLiteral("a"));
        PressKey(Qt::Key_Return);
        TypeText(QStringLiteral("b"));
        PressKey(Qt::Key_Return, Qt::ShiftModifier);
        TypeText(QStringLiteral("c"));
        PressKey(Qt::Key_Return, Qt::ControlModifier);
        TypeText(QStringLiteral("d"));
        EXPECT_FALSE(m_dialog.EndResult()) << "Enter ended the dialog";
        // Three Enters between four letters must give three breaks, each read back as the pair
        // \r\n, so Shift and Ctrl make no difference.
        EXPECT_EQ(m_dialog.ControlField(testres::kNotesEdit).GetWindowText().toStdString(), "a\r\nb\r\nc\r\nd");
        m_dialog.EndDialog(0);
    });
}

TEST_F(DialogKeysTest, EnterInAMultiLineEditWithoutLineBreaksGivesTheDefaultButton)
{
    EXPECT_EQ(RunPressing(testres::kSummaryEdit, Qt::Key_Return), static_cast<int>(platform::IDOK));
    // Enter must not leave a line break behind on its way to the default button. The field is read
    // after the run has ended.
    EXPECT_TRUE(m_dialog.ControlField(testres::kSummaryEdit).GetWindowText().isEmpty());
}

TEST_F(DialogKeysTest, EscapeIsCancel)
{
    EXPECT_EQ(RunPressing(testres::kNotesEdit, Qt::Key_Escape), static_cast<int>(platform::IDCANCEL));
}

TEST_F(DialogKeysTest, AltF4AsksTheWindowToClose)
{
    const int result = RunPressing(testres::kNameEdit, Qt::Key_F4, Qt::AltModifier);
    // These checks follow one key press along its path: it becomes a system command, that asks the
    // window to close, and the close request ends the dialog as cancelled.
    EXPECT_EQ(m_dialog.m_systemCommands, std::vector<unsigned>{platform::SC_CLOSE});
    EXPECT_EQ(m_dialog.m_closeRequests, 1);
    EXPECT_EQ(result, static_cast<int>(platform::IDCANCEL));
}

TEST_F(DialogKeysTest, CloseBoxIsCancel)
{
    // Closing the Qt window directly leaves the keyboard out, yet must end in the same single
    // close request as Alt+F4.
    const int result = RunModalWith(m_dialog, [](QWidget& window) { window.close(); });
    EXPECT_EQ(m_dialog.m_closeRequests, 1);
    EXPECT_EQ(result, static_cast<int>(platform::IDCANCEL));
}

TEST_F(DialogKeysTest, PreTranslationSeesEveryKeyBeforeTheFocusedControl)
{
    m_dialog.m_swallowedKey = Qt::Key_Y;
    RunModalWith(m_dialog, [this](QWidget&) {
        // X is not the swallowed key, so it shows that keys which are seen but not consumed still
        // reach the edit.
        PressIn(m_dialog, testres::kNameEdit, Qt::Key_X);
        PressKey(Qt::Key_Y);
        m_dialog.EndDialog(0);
    });
    EXPECT_EQ(m_dialog.m_preTranslatedKeys, (std::vector<int>{Qt::Key_X, Qt::Key_Y}));
    EXPECT_EQ(m_dialog.ControlField(testres::kNameEdit).GetWindowText().toStdString(), "x")
        << "a consumed key goes nowhere else";
}

TEST_F(DialogKeysTest, KeyTableKeySendsItsCommandAndIsConsumed)
{
    RunModalWith(m_dialog, [this](QWidget&) {
        PressIn(m_dialog, testres::kNameEdit, testres::kKeyOnlyKey);
        m_dialog.EndDialog(0);
    });
    EXPECT_EQ(m_dialog.m_commands, std::vector<unsigned>{testres::kKeyOnlyCommand});
}

TEST_F(DialogKeysTest, KeyOfAGrayedMenuItemSendsNothingAndShowsNothing)
{
    RunModalWith(m_dialog, [this](QWidget&) {
        platform::Menu* test = m_dialog.GetMenu()->GetSubMenu(0);
        // The item is grayed by position in the menu model while the dialog is open. The key must
        // respect this although the drop-down is never opened by the user.
        test->EnableMenuItem(testres::kRuledPosition, false);
        PressIn(m_dialog, testres::kNameEdit, testres::kRuledKey);
        m_dialog.EndDialog(0);
    });
    // The size is asserted, not just expected, because the next line reads the first entry.
    ASSERT_EQ(m_dialog.m_popups.size(), 1u) << "the drop-down holding the key's command was announced";
    EXPECT_EQ(m_dialog.m_popups[0].index, 0);
    EXPECT_TRUE(m_dialog.m_commands.empty());
    EXPECT_TRUE(m_ui.m_messages.empty());
}

TEST_F(DialogKeysTest, KeyWhoseRuleFailsSendsNothing)
{
    // Unlike the test above, nothing is grayed by hand here; the failing rule alone has to stop
    // the command.
    m_dialog.m_ruleHolds = false;
    RunModalWith(m_dialog, [this](QWidget&) {
        PressIn(m_dialog, testres::kNameEdit, testres::kRuledKey);
        m_dialog.EndDialog(0);
    });
    EXPECT_TRUE(m_dialog.m_commands.empty());
    EXPECT_TRUE(m_ui.m_messages.empty());
}

TEST_F(DialogKeysTest, FailingDataExchangeKeepsTheDialogOpenAndFocusesTheField)
{
    m_dialog.m_nameRequired = true;
    const int result = RunModalWith(m_dialog, [this](QWidget&) {
        // Starting in another field makes the later focus check meaningful: only the failed
        // exchange can have moved the focus to the name.
        m_dialog.GotoDlgCtrl(testres::kSummaryEdit);
        QTest::mouseClick(m_dialog.GetDlgItem(platform::IDOK), Qt::LeftButton);
        EXPECT_FALSE(m_dialog.EndResult());
        EXPECT_EQ(m_dialog.FocusedControlId(), testres::kNameEdit);
        TypeText(QStringLiteral("Ann"));
        // The name is filled in now, so the same click passes the exchange and ends the run with
        // IDOK; no EndDialog is needed.
        QTest::mouseClick(m_dialog.GetDlgItem(platform::IDOK), Qt::LeftButton);
    });
    EXPECT_EQ(result, static_cast<int>(platform::IDOK));
    EXPECT_EQ(m_dialog.m_name.toStdString(), "Ann");
}

TEST_F(DialogKeysTest, FirstTabStopHasTheFocusWithItsTextSelectedOnceInitialised)
{
    // The name is set before Create so that the edit has text to select when the focus arrives.
    m_dialog.m_name = QStringLiteral("Ann");
    ASSERT_TRUE(m_dialog.Create());
    auto* name = qobject_cast<QLineEdit*>(m_dialog.GetDlgItem(testres::kNameEdit));
    // The window is asked for its focus widget instead of the application, so the check does not
    // depend on the window being the active one.
    EXPECT_EQ(m_dialog.GetSafeHwnd()->focusWidget(), name);
    EXPECT_EQ(name->selectedText().toStdString(), "Ann");
    m_dialog.DestroyWindow();
}

TEST_F(DialogKeysTest, OwnerHearsOnceAnIdleTimeThatItsModalDialogWaits)
{
    IdleOwner parent;
    ASSERT_TRUE(parent.Create());
    TestDialog child(testres::kPlainDialog, &parent);
    // The child ends itself from its idle handling, so DoModal returns without any input. Several
    // idle rounds in one idle time must still give the owner a single notice.
    child.m_idleKicksBeforeEnd = 3;
    EXPECT_EQ(child.DoModal(), static_cast<int>(platform::IDOK));
    ASSERT_EQ(parent.m_idleNotices.size(), 1u);
    EXPECT_EQ(parent.m_idleNotices[0].first, platform::IdleReason::DialogBox);
    EXPECT_EQ(parent.m_idleNotices[0].second, &child);
    parent.DestroyWindow();
}

TEST_F(DialogKeysTest, RunUnderAnotherModalRunIsNotKickedMeanwhile)
{
    // The limit is far out of reach, so the outer dialog cannot end itself through idle rounds
    // while the child runs.
    m_dialog.m_idleKicksBeforeEnd = 1000000;
    RunModalWith(m_dialog, [this](QWidget&) {
        // Rounds counted before the child opened are dropped; whatever is in the list later was
        // added during the child's run.
        m_dialog.m_idleCounts.clear();
        TestDialog child(testres::kPlainDialog, &m_dialog);
        child.m_idleKicksBeforeEnd = 3;
        child.DoModal();
        // With a limit of 3 the child sees the counts 0 to 3, four rounds in all, while the outer
        // list has to stay empty.
        EXPECT_EQ(child.m_idleCounts, (std::vector<int>{0, 1, 2, 3}));
        EXPECT_TRUE(m_dialog.m_idleCounts.empty());
        m_dialog.EndDialog(0);
    });
}

} // namespace
