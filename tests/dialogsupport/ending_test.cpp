/*
 * Checks how a run of ExxDialog ends, modal and modeless: from buttons, keys and the close box,
 * with data exchange that passes or fails, and from the idle hook. Most modal tests hand
 * RunModalWith an action for the open dialog and compare the result it returns. Modeless tests
 * create the window and act on it directly, then check what is left of window and object.
 */
#include <functional>

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>

#include "commandids.h"
#include "exxdialog.h"
#include "textfield.h"
#include "windowtesting.h"

namespace {

constexpr int kOk = static_cast<int>(platform::IDOK);
constexpr int kCancel = static_cast<int>(platform::IDCANCEL);

class EndingTest : public WindowTest {
protected:
    void SetUp() override { testres::Register(); }

    // What a user does in the dialog's run: click a button, or press a key
    // where the focus is.
    std::function<void(QWidget&)> Clicking(int id)
    {
        // The control is looked up when the action runs, as Clicking is called before the dialog
        // has a window.
        return [this, id](QWidget&) { QTest::mouseClick(m_dialog.GetDlgItem(id), Qt::LeftButton); };
    }
    static std::function<void(QWidget&)> Pressing(Qt::Key key)
    {
        return [key](QWidget&) { PressKey(key); };
    }

    ExxDialog m_dialog;
};

TEST_F(EndingTest, ModalRunEndsWithOkFromTheButtonAndFromEnter)
{
    EXPECT_EQ(RunModalWith(m_dialog, Clicking(kOk)), kOk);
    EXPECT_EQ(RunModalWith(m_dialog, Pressing(Qt::Key_Return)), kOk);
}

TEST_F(EndingTest, ModalRunEndsWithCancelFromEscapeTheButtonAndTheCloseBox)
{
    EXPECT_EQ(RunModalWith(m_dialog, Pressing(Qt::Key_Escape)), kCancel);
    EXPECT_EQ(RunModalWith(m_dialog, Clicking(kCancel)), kCancel);
    EXPECT_EQ(RunModalWith(m_dialog, [](QWidget& window) { window.close(); }), kCancel);
}

TEST_F(EndingTest, DoModalMakesTheDialogModal)
{
    EXPECT_TRUE(m_dialog.IsModeless());
    RunModalWith(m_dialog, [this](QWidget&) {
        EXPECT_FALSE(m_dialog.IsModeless());
        // No button or key ends this run, so the action does it.
        m_dialog.EndDialog(0);
    });
}

TEST_F(EndingTest, FailingDataExchangeKeepsTheModalRunGoing)
{
    m_dialog.m_nameRequired = true;
    const int result = RunModalWith(m_dialog, [this](QWidget&) {
        // The name is still empty, so DoDataExchange fails and EndResult stays unset.
        QTest::mouseClick(m_dialog.GetDlgItem(kOk), Qt::LeftButton);
        EXPECT_FALSE(m_dialog.EndResult());
        TypeText(QStringLiteral("Ann"));
        QTest::mouseClick(m_dialog.GetDlgItem(kOk), Qt::LeftButton);
    });
    EXPECT_EQ(result, kOk);
    EXPECT_EQ(m_dialog.m_name.toStdString(), "Ann");
}

TEST_F(EndingTest, ModelessOkExchangesDataAndDestroysTheWindowButNotTheObject)
{
    ASSERT_TRUE(m_dialog.Create());
    // This fills only the control; m_name follows when OK exchanges the data.
    m_dialog.ControlField(testres::kNameEdit).SetWindowText(QStringLiteral("Bo"));
    QTest::mouseClick(m_dialog.GetDlgItem(kOk), Qt::LeftButton);
    EXPECT_EQ(m_dialog.GetSafeHwnd(), nullptr);
    EXPECT_FALSE(m_dialog.EndResult()) << "a modeless dialog has no modal result";
    DeletePendingWindows();
    EXPECT_EQ(m_dialog.m_name.toStdString(), "Bo");
    EXPECT_TRUE(m_dialog.IsModeless());
}

TEST_F(EndingTest, ModelessCancelDestroysTheWindowWithoutDataExchange)
{
    ASSERT_TRUE(m_dialog.Create());
    m_dialog.ControlField(testres::kNameEdit).SetWindowText(QStringLiteral("Bo"));
    m_dialog.GotoDlgCtrl(testres::kNameEdit);
    PressKey(*m_dialog.GetSafeHwnd(), Qt::Key_Escape);
    EXPECT_EQ(m_dialog.GetSafeHwnd(), nullptr);
    DeletePendingWindows();
    // "Bo" stood in the control, so an empty m_name shows that nothing was exchanged.
    EXPECT_TRUE(m_dialog.m_name.isEmpty());
}

TEST_F(EndingTest, FailingDataExchangeKeepsTheModelessWindow)
{
    m_dialog.m_nameRequired = true;
    ASSERT_TRUE(m_dialog.Create());
    QTest::mouseClick(m_dialog.GetDlgItem(kOk), Qt::LeftButton);
    EXPECT_NE(m_dialog.GetSafeHwnd(), nullptr);
    m_dialog.DestroyWindow();
}

TEST_F(EndingTest, IdleHookIsKickedFourTimesAndAsksForMoreAfterTheFirstThree)
{
    // Once the window has settled, a key press starts a fresh idle time in
    // which nothing else happens: the focus is on a button, where no caret
    // blinks.
    QTimer::singleShot(0, [this] {
        EXPECT_TRUE(QTest::qWaitForWindowActive(m_dialog.GetSafeHwnd()));
        m_dialog.GotoDlgCtrl(testres::kPushButton);
        // Events left over from the focus change are handled before the recorded calls are
        // cleared.
        QCoreApplication::processEvents();
        m_dialog.m_idleCalls.clear();
        // Set only now, so that an idle time while the window opens cannot end the run.
        m_dialog.m_endWhenIdleIsDone = true;
        PressKey(Qt::Key_Shift);
    });
    EXPECT_EQ(m_dialog.DoModal(), kOk);
    // Calls 0 to 2 ask for more; call 3 does not, and so ends the run with OK.
    const std::vector<ExxDialog::IdleCall> expected = {{0, true}, {1, true}, {2, true}, {3, false}};
    EXPECT_EQ(m_dialog.m_idleCalls, expected);
}

} // namespace
