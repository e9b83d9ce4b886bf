#include "windowtesting.h"

#include <QCoreApplication>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include "commandids.h"
#include "dialog.h"
#include "resources.h"

int RecordingUserInterface::ShowMessageBox(const platform::MessageBoxRequest& request, platform::CWnd*)
{
    m_messages.push_back(request);
    return static_cast<int>(request.buttons == platform::MessageButtons::YesNo ? platform::IDNO : platform::IDOK);
}

void WindowTest::TearDown()
{
    DeletePendingWindows();
    platform::Resources::Reset();
}

int RunModalWith(platform::CDialog& dialog, const std::function<void(QWidget& window)>& actions)
{
    QTimer::singleShot(0, [&dialog, &actions] {
        QWidget* window = dialog.GetSafeHwnd();
        if (!window) {
            ADD_FAILURE() << "the modal run has no window";
            return;
        }
        EXPECT_TRUE(QTest::qWaitForWindowActive(window)) << "the dialog's window never became active";
        actions(*window);
        if (!dialog.EndResult()) {
            ADD_FAILURE() << "the dialog was left open";
            dialog.EndDialog(-2);
        }
    });
    return dialog.DoModal();
}

void DeletePendingWindows()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
