/*
 * Helps tests drive windows without a user. Message boxes are recorded and answered without being
 * shown, the fixture cleans up after each test, and RunModalWith runs actions inside a dialog's
 * modal loop. The key functions send input to native windows through QTest and report a test
 * failure when there is no window to receive it.
 */
#include "windowtesting.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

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
    // Windows go first, while the resources the test used are still registered.
    DeletePendingWindows();
    platform::Resources::Reset();
}

int RunModalWith(platform::CDialog& dialog, const std::function<void(QWidget& window)>& actions)
{
    // Queued before DoModal, which blocks; the modal loop then runs the actions.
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
            // Ends the run so that DoModal returns; -2 keeps it apart from the -1 of a dialog that
            // could not run.
            dialog.EndDialog(-2);
        }
    });
    return dialog.DoModal();
}

void DeletePendingWindows()
{
    // Objects given to deleteLater are deleted now; outside an event loop they would wait.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

namespace {

// An open menu has the keyboard, else the active window. The offscreen
// platform can leave its focus window on a menu that has closed.
QWindow* KeyboardWindow()
{
    QWidget* widget = QApplication::activePopupWidget();
    if (!widget)
        widget = QApplication::activeWindow();
    QWindow* window = widget ? widget->windowHandle() : nullptr;
    if (!window)
        ADD_FAILURE() << "no window has the keyboard";
    return window;
}

} // namespace

void PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    if (QWindow* window = KeyboardWindow())
        QTest::keyClick(window, key, modifiers);
}

void PressKey(QWidget& window, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    // window() gives the top-level widget, which has the native window; a child widget usually has
    // none.
    QWindow* native = window.window()->windowHandle();
    if (!native) {
        ADD_FAILURE() << "the window is not shown";
        return;
    }
    QTest::keyClick(native, key, modifiers);
}

void TypeText(const QString& text)
{
    for (const QChar character : text) {
        // Asked anew for each character, since the last key may have opened or closed a menu or
        // window.
        QWindow* window = KeyboardWindow();
        if (!window)
            return;
        // QTest knows key codes for ASCII only; other characters come as text.
        if (character.unicode() < 0x80)
            QTest::keyClick(window, character.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, window, Qt::Key_unknown, QString(character), Qt::NoModifier);
    }
}
