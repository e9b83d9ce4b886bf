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

// The test gives its process a configuration folder of its own, which the
// tests running beside it do not share; whatever lands there a run of the
// program would have written into the user's settings.
TEST(Settings, OpeningAFileDialogWritesNoSettings)
{
    const QTemporaryDir configHome;
    ASSERT_TRUE(configHome.isValid());
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(configHome.path()));
    const QDir userConfig(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    ASSERT_EQ(userConfig.path(), configHome.path());
    // As text, so that a failure names what appeared.
    const auto entries = [&userConfig] {
        return userConfig.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).join(u", ").toStdString();
    };

    platform::InitCommonControls();
    platform::QtUserInterface ui;
    QTimer::singleShot(0, [] {
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget()))
            dialog->reject();
    });
    platform::FileDialogRequest request;
    request.filter = QStringLiteral("Language Files (*.lng)|*.lng|All Files (*.*)|*.*||");
    EXPECT_FALSE(ui.ChooseFile(request, nullptr));

    EXPECT_EQ(entries(), "");
}

} // namespace
