// Told to end from outside while the editor runs in its window: the close
// sequence asks about unsaved work and the editor ends once it is answered,
// never while a dialog of its own is still open.
#include <csignal>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTest>

#include "commandids.h"
#include "editorwindowtest.h"
#include "terminationsignals.h"
#include "windowcloser.h"

namespace {

// Item 1 is in both files, while item 2 has no translation yet.
const QByteArray kMaster = "<language version=\"1.0\"><item id=\"1\">One</item><item id=\"2\">Two</item></language>";
const QByteArray kTranslation = "<language version=\"1.0\"><item id=\"1\">Eins</item></language>";
const QString kAskTranslationSave = QStringLiteral("Save changes to translated language file?");

// The closer is built on the editor, which as a base class member exists before it and outlives
// it. The signal source is declared last and so destroyed first, which means no arrival can reach
// a closer that is already gone.
class Termination : public EditorWindowTest {
protected:
    // Wired as the application wires its editor.
    Termination()
    {
        QObject::connect(&m_signals, &platform::TerminationSignals::Arrived, &m_closer,
                         &platform::WindowCloser::Request);
    }

    void OpenBoth()
    {
        OpenMasterByButton(WriteFile(QStringLiteral("master.lng"), kMaster));
        m_user.ExpectFileDialog(platform::FileDialogRequest::Kind::Open,
                                WriteFile(QStringLiteral("de.lng"), kTranslation));
        Click(IDC_OPEN_TRANSLATED);
    }

    // Ctrl+A selects the old text so that typing replaces it. The tests search the saved file for
    // ">Uno<", which would not match if "Uno" were merely added to "Eins".
    void TypeTranslation()
    {
        FocusOn(IDC_TRANSLATED_TEXT);
        Press(Qt::Key_A, Qt::ControlModifier);
        Type(QStringLiteral("Uno"));
    }

    // Keeps the event loop turning until the editor has an end result, and gives false if the wait
    // times out. The signal is handled through that loop, so checking right after raise() would be
    // too early.
    bool Ends()
    {
        return QTest::qWaitFor([this] { return m_editor.EndResult().has_value(); });
    }

    platform::WindowCloser m_closer{m_editor};
    platform::TerminationSignals m_signals;
};

TEST_F(Termination, WithNothingUnsavedEndsAtOnce)
{
    RunEditor([this] {
        OpenBoth();
        ASSERT_EQ(::raise(SIGTERM), 0);
        EXPECT_TRUE(Ends());
    });
    EXPECT_TRUE(m_user.Messages().empty());
}

struct AnswerRow {
    const char* name;
    bool save;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name instead of its
// bytes.
void PrintTo(const AnswerRow& row, std::ostream* out)
{
    *out << row.name;
}

class TerminationWithTypedText : public Termination, public testing::WithParamInterface<AnswerRow> {};

// With "Yes" the file must hold the typed text. With "No" it must still lack it, so both sides of
// the comparison are false.
TEST_P(TerminationWithTypedText, AsksAndEndsOnceAnswered)
{
    RunEditor([this] {
        OpenBoth();
        TypeTranslation();
        m_user.ExpectQuestion(kAskTranslationSave, GetParam().save);
        ASSERT_EQ(::raise(SIGTERM), 0);
        EXPECT_TRUE(Ends());
    });
    EXPECT_EQ(ReadFile(QStringLiteral("de.lng")).contains(">Uno<"), GetParam().save);
}

INSTANTIATE_TEST_SUITE_P(Answers, TerminationWithTypedText,
                         testing::Values(AnswerRow{"Yes", true}, AnswerRow{"No", false}),
                         [](const testing::TestParamInfo<AnswerRow>& info) { return std::string(info.param.name); });

TEST_F(Termination, WaitsUntilTheDialogInFrontHasGone)
{
    RunEditor([this] {
        OpenBoth();
        TypeTranslation();
        // Queued now, but run by the event loop of the dialog that OnCommand opens below. The
        // signal therefore arrives while that dialog is in front.
        WhenModalShows([this](QWidget&) {
            ASSERT_EQ(::raise(SIGTERM), 0);
            // Gives a close request the chance to run too early; without these passes the two
            // checks below would hold trivially.
            QCoreApplication::processEvents();
            QCoreApplication::processEvents();
            EXPECT_TRUE(m_user.Messages().empty()) << "the close sequence cut into the Goto item dialog";
            EXPECT_FALSE(m_editor.EndResult());
            Press(Qt::Key_Escape);
        });
        // The answer is scripted before the command, because the question may come as soon as
        // Escape has closed the dialog.
        m_user.ExpectQuestion(kAskTranslationSave, true);
        m_editor.OnCommand(ID_ITEMS_GOTOITEM, false);
        EXPECT_TRUE(Ends());
    });
    EXPECT_TRUE(ReadFile(QStringLiteral("de.lng")).contains(">Uno<"));
}

// As with the close box, a save that fails keeps the window open.
TEST_F(Termination, AFailedSaveKeepsTheWindowOpen)
{
    RunEditor([this] {
        OpenBoth();
        TypeTranslation();
        // A folder now stands where the file was, so the save cannot open that path for writing.
        // The missing file also counts as changed by another program, hence the overwrite question
        // before the warning.
        ASSERT_TRUE(QFile::remove(PathOf(QStringLiteral("de.lng"))));
        ASSERT_TRUE(QDir().mkdir(PathOf(QStringLiteral("de.lng"))));
        m_user.ExpectQuestion(kAskTranslationSave, true);
        m_user.ExpectQuestion(QStringLiteral("The file was changed by another program. Overwrite it?"), true);
        m_user.ExpectWarning(QStringLiteral("Failed to save file!"));
        ASSERT_EQ(::raise(SIGTERM), 0);
        EXPECT_TRUE(QTest::qWaitFor([this] { return m_user.AllAnswered(); }));
        // One more pass of the loop, so that an end following the last message would show up in
        // the check.
        QCoreApplication::processEvents();
        EXPECT_FALSE(m_editor.EndResult());
        // Then the close box, declining, ends it.
        m_user.ExpectQuestion(kAskTranslationSave, false);
        // Without this the editor would stay open and RunEditor would not return.
        m_editor.GetSafeHwnd()->close();
    });
}

} // namespace
