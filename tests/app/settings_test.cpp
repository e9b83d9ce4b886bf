#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QStandardPaths>
#include <QTimer>

#include <string>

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
    // As text, so that a failure names what appeared.
    const auto entries = [&userConfig] {
        return userConfig.entryList(QDir::AllEntries | QDir::NoDotAndDotDot).join(u", ").toStdString();
    };
    const std::string before = entries();

    platform::InitCommonControls();
    platform::QtUserInterface ui;
    QTimer::singleShot(0, [] {
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget()))
            dialog->reject();
    });
    platform::FileDialogRequest request;
    request.filter = QStringLiteral("Language Files (*.lng)|*.lng|All Files (*.*)|*.*||");
    EXPECT_FALSE(ui.ChooseFile(request, nullptr));

    EXPECT_EQ(entries(), before);
}

} // namespace
