#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QStandardPaths>
#include <QTimer>

#include <gtest/gtest.h>

#include "qtuserinterface.h"

namespace {

// The test program runs with a configuration folder of its own (see its
// CMakeLists); whatever lands there a run of the program would have written
// into the user's settings.
TEST(Settings, OpeningAFileDialogWritesNoSettings)
{
    const QDir userConfig(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    ASSERT_TRUE(QDir().mkpath(userConfig.path()));
    const QStringList before = userConfig.entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

    platform::InitCommonControls();
    platform::QtUserInterface ui;
    QTimer::singleShot(0, [] {
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget()))
            dialog->reject();
    });
    platform::FileDialogRequest request;
    request.filter = QStringLiteral("Language Files (*.lng)|*.lng|All Files (*.*)|*.*||");
    EXPECT_FALSE(ui.ChooseFile(request, nullptr));

    EXPECT_EQ(userConfig.entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
}

} // namespace
