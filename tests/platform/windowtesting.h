#pragma once

#include <functional>
#include <vector>

#include <gtest/gtest.h>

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
