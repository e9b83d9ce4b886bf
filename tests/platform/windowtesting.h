#pragma once

#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include <QString>

#include "qtuserinterface.h"

class QWidget;

namespace platform {
class CDialog;
}

// The real user interface, except that message boxes are only recorded and
// answered with OK or No, so that a test can see them without a person.
class RecordingUserInterface : public platform::QtUserInterface {
public:
    int ShowMessageBox(const platform::MessageBoxRequest& request, platform::CWnd* owner) override;

    std::vector<platform::MessageBoxRequest> m_messages;
};

// A test on real windows: the Qt user interface is installed and every
// resource a test put in or took out is restored afterwards.
class WindowTest : public testing::Test {
protected:
    void TearDown() override;

    RecordingUserInterface m_ui;
};

// Runs the dialog modally and, once its window is shown and active, lets
// `actions` work it like a user. A dialog the actions leave open fails the
// test and is ended with -2. Returns the modal result.
int RunModalWith(platform::CDialog& dialog, const std::function<void(QWidget& window)>& actions);

// Deletes the windows whose deletion is pending.
void DeletePendingWindows();

// Keys as the window system delivers them: to a native window, which hands
// them to its focused control once the window's own pre-translation has
// seen them. Without a window given, to the window that has the keyboard.
void PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
void PressKey(QWidget& window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// Types `text` into the window that has the keyboard, one key a character.
void TypeText(const QString& text);
