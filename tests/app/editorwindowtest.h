#pragma once

#include <functional>
#include <string>

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include "parlendoapp.h"
#include "parlendodlg.h"
#include "resource.h"
#include "scripteduserinterface.h"
#include "windowtesting.h"

class QAction;
class QMenu;

// The editor in its real window under the offscreen platform, worked with
// real key and mouse events. File choice and message boxes are scripted;
// every other modal run opens a real window.
class EditorWindowTest : public WindowTest {
public:
    EditorWindowTest() : m_user(QStringLiteral("app_tests"), &m_ui) {}

    QString WriteFile(const QString& name, const QByteArray& content) const;
    QByteArray ReadFile(const QString& name) const;
    QString PathOf(const QString& name) const { return m_folder.filePath(name); }

    // Runs the editor until its close sequence ends it; `user` works it.
    void RunEditor(const std::function<void()>& user);
    // Works the next modal window (a dialog or a message box) once it shows,
    // while the command that opens it runs.
    static void WhenModalShows(const std::function<void(QWidget& modal)>& user);

    void FocusOn(int controlId) { m_editor.GotoDlgCtrl(controlId); }
    static void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    static void Type(const QString& text);
    void Click(int controlId);
    QString Text(int controlId) { return m_editor.ControlField(controlId).GetWindowText(); }

    // The menu bar's drop-down `index`, opened as a user opens it (and shut
    // again), and the state of its item `position` it left.
    QMenu* OpenDropDown(int index);
    static void CloseDropDown(QMenu* dropDown);
    QAction* MenuItem(int dropDown, int position);

    void OpenMasterByButton(const QString& path);
    void NewTranslationByKey(const QString& path);

    QTemporaryDir m_folder;
    ScriptedUserInterface m_user;
    CParlendoApp m_app;
    CParlendoDlg m_editor;
};
