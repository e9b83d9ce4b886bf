#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <string>

#include <gtest/gtest.h>

#include "qtuserinterface.h"

namespace {

// Lists a folder's entries as text, so that a failure names what appeared.
std::string EntriesOf(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).join(u", ").toStdString();
}

// The test gives its process a configuration folder and a temporary folder
// of its own, which the tests running beside it do not share; whatever lands
// in either a run of the program would have left behind on the user's disk.
TEST(Settings, OpeningAFileDialogLeavesNothingBehind)
{
    const QTemporaryDir configHome;
    const QTemporaryDir temporaryFolder;
    ASSERT_TRUE(configHome.isValid() && temporaryFolder.isValid());
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(configHome.path()));
    qputenv("TMPDIR", QFile::encodeName(temporaryFolder.path()));
    ASSERT_EQ(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation), configHome.path());
    ASSERT_EQ(QDir::tempPath(), temporaryFolder.path());

    platform::InitCommonControls();
    platform::QtUserInterface ui;
    QTimer::singleShot(0, [] {
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget()))
            dialog->reject();
    });
    platform::FileDialogRequest request;
    request.filter = QStringLiteral("Language Files (*.lng)|*.lng|All Files (*.*)|*.*||");
    EXPECT_FALSE(ui.ChooseFile(request, nullptr));

    EXPECT_EQ(EntriesOf(configHome.path()), "");
    EXPECT_EQ(EntriesOf(temporaryFolder.path()), "");
}

} // namespace
