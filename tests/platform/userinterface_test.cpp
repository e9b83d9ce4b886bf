/*
 * Checks the Qt side of the user interface: the conversion of file filters, the message boxes and
 * the file dialogs. A modal call blocks until its window closes, so a test first queues its checks
 * with AnswerNextModal and then makes the call; the window's own event loop runs them. The queued
 * code has to close the window, by a button, a key or reject, or the call would not return.
 */
#include <ostream>

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "commandids.h"
#include "filefilter.h"
#include "qtuserinterface.h"

namespace {

struct FilterRow {
    const char* name;
    const char* filter;
    QStringList expected;
};

void PrintTo(const FilterRow& row, std::ostream* out)
{
    *out << row.name;
}

class FileFilterTest : public testing::TestWithParam<FilterRow> {};

// The input is a list of description and pattern pairs split by bars. "Texts|*.txt;*.lng||" gives
// "Texts (*.txt *.lng)", and "All Files (*.*)|*.*" gives "All Files (*)", since "*" matches every
// file in Qt. A description without a pattern gives nothing.
TEST_P(FileFilterTest, BecomesQtNameFilters)
{
    EXPECT_EQ(platform::ToNameFilters(QString::fromLatin1(GetParam().filter)), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Filters, FileFilterTest,
                         testing::Values(FilterRow{"LanguageFiles",
                                                   "Language Files (*.lng)|*.lng|All Files (*.*)|*.*||",
                                                   {"Language Files (*.lng)", "All Files (*)"}},
                                         FilterRow{"SeveralPatterns", "Texts|*.txt;*.lng||", {"Texts (*.txt *.lng)"}},
                                         FilterRow{"Empty", "", {}},
                                         FilterRow{"DescriptionWithoutPattern", "Broken|", {}}),
                         [](const testing::TestParamInfo<FilterRow>& info) { return std::string(info.param.name); });

// Lets `look` see and answer the next modal window Qt shows.
template <class Window>
void AnswerNextModal(std::function<void(Window&)> look)
{
    // The zero timer fires once the modal window's event loop runs, after this function has
    // returned, so look is captured by copy.
    QTimer::singleShot(0, [look] {
        // Null when no modal window is open, and also when the open one is of another type than
        // Window.
        auto* window = qobject_cast<Window*>(QApplication::activeModalWidget());
        if (!window) {
            ADD_FAILURE() << "no modal window";
            return;
        }
        look(*window);
    });
}

class QtUserInterfaceTest : public testing::Test {
protected:
    int AskToSave()
    {
        return m_ui.ShowMessageBox({QStringLiteral("Save?"), QStringLiteral("Caption"), platform::MessageButtons::YesNo,
                                    platform::MessageIcon::Question},
                                   nullptr);
    }

    platform::QtUserInterface m_ui;
};

TEST_F(QtUserInterfaceTest, YesNoQuestionShowsAQuestionAndAnswersWithTheButton)
{
    AnswerNextModal<QMessageBox>([](QMessageBox& box) {
        EXPECT_EQ(box.text().toStdString(), "Save?");
        EXPECT_EQ(box.windowTitle().toStdString(), "Caption");
        EXPECT_EQ(box.icon(), QMessageBox::Question);
        EXPECT_EQ(box.standardButtons(), QMessageBox::Yes | QMessageBox::No);
        box.button(QMessageBox::Yes)->click();
    });
    const int answer = AskToSave();
    EXPECT_EQ(answer, static_cast<int>(platform::IDYES));
}

TEST_F(QtUserInterfaceTest, YesNoQuestionWaitsForAnAnswerThroughEscapeAndTheCloseBox)
{
    AnswerNextModal<QMessageBox>([](QMessageBox& box) {
        QTest::keyClick(&box, Qt::Key_Escape);
        // close returns false when the window refuses it. Escape taken as No would also give IDNO
        // in the end, so it is the visibility check that shows the box really waited.
        EXPECT_FALSE(box.close());
        EXPECT_TRUE(box.isVisible());
        box.button(QMessageBox::No)->click();
    });
    const int answer = AskToSave();
    EXPECT_EQ(answer, static_cast<int>(platform::IDNO));
}

TEST_F(QtUserInterfaceTest, OkBoxClosesOnEscape)
{
    // With OK as the only button, Escape counts as pressing it.
    AnswerNextModal<QMessageBox>([](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); });
    const int answer = m_ui.ShowMessageBox({QStringLiteral("Failed"), QStringLiteral("Caption"),
                                            platform::MessageButtons::Ok, platform::MessageIcon::Warning},
                                           nullptr);
    EXPECT_EQ(answer, static_cast<int>(platform::IDOK));
}

TEST_F(QtUserInterfaceTest, OkBoxShowsItsInformativeTextBelowTheText)
{
    AnswerNextModal<QMessageBox>([](QMessageBox& box) {
        EXPECT_EQ(box.text().toStdString(), "Failed");
        // The request's fifth value arrives here, with its line break intact.
        EXPECT_EQ(box.informativeText().toStdString(), "/tmp/x.lng\nNo space left on device.");
        box.button(QMessageBox::Ok)->click();
    });
    m_ui.ShowMessageBox({QStringLiteral("Failed"), QStringLiteral("Caption"), platform::MessageButtons::Ok,
                         platform::MessageIcon::Warning, QStringLiteral("/tmp/x.lng\nNo space left on device.")},
                        nullptr);
}

TEST_F(QtUserInterfaceTest, PlainOkBoxHasNoIcon)
{
    AnswerNextModal<QMessageBox>([](QMessageBox& box) {
        EXPECT_EQ(box.icon(), QMessageBox::NoIcon);
        EXPECT_EQ(box.standardButtons(), QMessageBox::Ok);
        box.button(QMessageBox::Ok)->click();
    });
    const int answer = m_ui.ShowMessageBox({QStringLiteral("No keys"), QStringLiteral("Caption"),
                                            platform::MessageButtons::Ok, platform::MessageIcon::None},
                                           nullptr);
    EXPECT_EQ(answer, static_cast<int>(platform::IDOK));
}

TEST_F(QtUserInterfaceTest, SaveDialogAsksBeforeReplacingAndAddsTheExtension)
{
    AnswerNextModal<QFileDialog>([](QFileDialog& dialog) {
        EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptSave);
        // The option is worded as a negative: false means that Qt does ask before replacing a
        // file.
        EXPECT_FALSE(dialog.testOption(QFileDialog::DontConfirmOverwrite));
        EXPECT_EQ(dialog.defaultSuffix().toStdString(), "lng");
        EXPECT_EQ(dialog.nameFilters(), QStringList({"Language Files (*.lng)", "All Files (*)"}));
        // A rejected dialog makes ChooseFile return an empty optional, which is checked at the
        // end.
        dialog.reject();
    });
    platform::FileDialogRequest request;
    request.kind = platform::FileDialogRequest::Kind::Save;
    request.defaultExtension = QStringLiteral("lng");
    request.initialFileName = QStringLiteral("*.lng");
    request.filter = QStringLiteral("Language Files (*.lng)|*.lng|All Files (*.*)|*.*||");
    request.overwritePrompt = true;
    EXPECT_FALSE(m_ui.ChooseFile(request, nullptr).has_value());
}

TEST_F(QtUserInterfaceTest, OpenDialogWantsAnExistingFile)
{
    AnswerNextModal<QFileDialog>([](QFileDialog& dialog) {
        EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptOpen);
        EXPECT_EQ(dialog.fileMode(), QFileDialog::ExistingFile);
        dialog.reject();
    });
    platform::FileDialogRequest request;
    request.kind = platform::FileDialogRequest::Kind::Open;
    request.fileMustExist = true;
    EXPECT_FALSE(m_ui.ChooseFile(request, nullptr).has_value());
}

TEST_F(QtUserInterfaceTest, FileDialogsStartInTheFolderOfTheFileLastChosen)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QDir chosenFolder(root.filePath(QStringLiteral("chosen")));
    const QDir otherFolder(root.filePath(QStringLiteral("other")));
    ASSERT_TRUE(chosenFolder.mkpath(QStringLiteral(".")) && otherFolder.mkpath(QStringLiteral(".")));
    const QString chosenFile = chosenFolder.filePath(QStringLiteral("de.lng"));
    // Creates an empty file for the dialog to choose; the temporary QFile closes it at the end of
    // the statement.
    ASSERT_TRUE(QFile(chosenFile).open(QIODevice::WriteOnly));
    // Opens one dialog and returns the folder it started in. The folder is read before act runs,
    // because act may move the dialog elsewhere. Capturing it by reference relies on ChooseFile
    // returning only after the dialog has been answered.
    const auto startFolder = [this](platform::FileDialogRequest::Kind kind, std::function<void(QFileDialog&)> act) {
        QString folder;
        AnswerNextModal<QFileDialog>([&folder, act](QFileDialog& dialog) {
            folder = dialog.directory().absolutePath();
            act(dialog);
        });
        platform::FileDialogRequest request;
        request.kind = kind;
        m_ui.ChooseFile(request, nullptr);
        return folder.toStdString();
    };
    const auto choose = [&chosenFile](QFileDialog& dialog) {
        dialog.selectFile(chosenFile);
        // accept is protected in QFileDialog, so it is called by name through Qt's meta-object
        // system.
        QMetaObject::invokeMethod(&dialog, "accept");
    };
    // A dialog the user cancels, wherever it was at, moves nothing.
    const auto wanderAndCancel = [&otherFolder](QFileDialog& dialog) {
        dialog.setDirectory(otherFolder);
        dialog.reject();
    };

    // The three calls build on each other, so their order matters. Nothing is chosen yet, so the
    // first starts in the current directory, then picks de.lng. The second starts in that file's
    // folder although it is a save dialog, and is cancelled in the other folder. The third still
    // starts in the chosen one.
    EXPECT_EQ(startFolder(platform::FileDialogRequest::Kind::Open, choose), QDir::currentPath().toStdString());
    EXPECT_EQ(startFolder(platform::FileDialogRequest::Kind::Save, wanderAndCancel), chosenFolder.path().toStdString());
    EXPECT_EQ(startFolder(platform::FileDialogRequest::Kind::Open, [](QFileDialog& dialog) { dialog.reject(); }),
              chosenFolder.path().toStdString());
}

} // namespace
