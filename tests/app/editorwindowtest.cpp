/*
 * Lets tests work the editor as a user would: files go into a temporary folder, the editor runs
 * modally, and a callback sends it key and mouse events while that run blocks. Since a modal run
 * does not return until its window closes, work inside a further dialog has to be queued before
 * the command that opens it. Answers to file dialogs are scripted first for the same reason.
 */
#include "editorwindowtest.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include "userinterface.h"

// Returns the full path, ready to pass to a file dialog script. The file is flushed and closed as
// `file` goes out of scope, so the content is on disk for the caller.
QString EditorWindowTest::WriteFile(const QString& name, const QByteArray& content) const
{
    QFile file(PathOf(name));
    // EXPECT rather than ASSERT, because ASSERT macros return without a value and so need a void
    // function.
    EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << name.toStdString();
    file.write(content);
    return PathOf(name);
}

QByteArray EditorWindowTest::ReadFile(const QString& name) const
{
    QFile file(PathOf(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    return file.readAll();
}

void EditorWindowTest::RunEditor(const std::function<void()>& user)
{
    m_app.m_pMainWnd = &m_editor;
    RunModalWith(m_editor, [&user](QWidget& window) {
        // Key events are meant for the active window, so the callback waits until this one is
        // active.
        EXPECT_TRUE(QTest::qWaitFor([&window] { return QApplication::activeWindow() == &window; }));
        user();
    });
    m_app.m_pMainWnd = nullptr;
}

namespace {

// Works the first modal window other than `before` once it is active. Keys
// pressed on the way there let the event loop run before the window shows,
// so until it does, it looks again on a later pass of the loop.
void WorkNextModal(const QPointer<QWidget>& before, const std::function<void(QWidget& modal)>& user, int passesLeft)
{
    // The timer fires only after this call has returned, so everything is captured by value.
    // Starting at 1000 passes, it looks up to 1001 times, the last with passesLeft at 0, before it
    // reports a failure.
    QTimer::singleShot(0, [before, user, passesLeft] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal == before) {
            if (passesLeft > 0)
                WorkNextModal(before, user, passesLeft - 1);
            else
                ADD_FAILURE() << "no modal window showed";
            return;
        }
        // Its keys go to it once it is the active window, not just exposed.
        EXPECT_TRUE(QTest::qWaitFor([modal] { return QApplication::activeWindow() == modal; }));
        user(*modal);
        // A window the user failed to close would hang the test.
        QTimer::singleShot(0, [modal = QPointer<QWidget>(modal)] {
            // The pointer turns null if the window was deleted after closing, which counts as
            // closed.
            if (modal && modal->isVisible()) {
                ADD_FAILURE() << "the modal window " << modal->windowTitle().toStdString() << " was left open";
                modal->close();
            }
        });
    });
}

} // namespace

void EditorWindowTest::WhenModalShows(const std::function<void(QWidget& modal)>& user)
{
    WorkNextModal(QApplication::activeModalWidget(), user, 1000);
}

void EditorWindowTest::Press(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    PressKey(key, modifiers);
}

void EditorWindowTest::Type(const QString& text)
{
    TypeText(text);
}

void EditorWindowTest::Click(int controlId)
{
    auto* button = qobject_cast<QAbstractButton*>(m_editor.GetDlgItem(controlId));
    // ASSERT leaves only this function; the calling test goes on.
    ASSERT_NE(button, nullptr) << "no button " << controlId;
    QTest::mouseClick(button, Qt::LeftButton);
}

QMenu* EditorWindowTest::OpenDropDown(int index)
{
    auto* bar = m_editor.GetSafeHwnd()->findChild<QMenuBar*>();
    QMenu* dropDown = bar ? bar->actions().value(index)->menu() : nullptr;
    // popup() returns at once, unlike exec(), so the caller can inspect the open menu and then
    // close it.
    if (dropDown)
        dropDown->popup(m_editor.GetSafeHwnd()->mapToGlobal(QPoint(0, 0)));
    return dropDown;
}

void EditorWindowTest::CloseDropDown(QMenu* dropDown)
{
    dropDown->hide();
}

QAction* EditorWindowTest::MenuItem(int dropDown, int position)
{
    auto* bar = m_editor.GetSafeHwnd()->findChild<QMenuBar*>();
    return bar->actions().value(dropDown)->menu()->actions().value(position);
}

void EditorWindowTest::OpenMasterByButton(const QString& path)
{
    m_user.ExpectFileDialog(platform::FileDialogRequest::Kind::Open, path);
    Click(IDC_OPEN_MASTER);
}

void EditorWindowTest::NewTranslationByKey(const QString& path)
{
    m_user.ExpectFileDialog(platform::FileDialogRequest::Kind::Save, path);
    Press(Qt::Key_N, Qt::ControlModifier);
}
