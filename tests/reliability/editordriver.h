#pragma once

#include <initializer_list>
#include <utility>

#include <QString>

#include "editorundertest.h"
#include "scripteduserinterface.h"
#include "xmllanguages.h"

// The editor with its two documents in reach, so that a test can compare
// what they hold with what was written.
class EditorWithDocuments : public EditorUnderTest {
public:
    XMLLanguages& Master() { return m_master; }
    XMLLanguages& Translation() { return m_translation; }
};

// Gives the editor its commands as the translator does, from the menu or a
// key, so each runs only when its rule holds; the scripted user answers the
// prompts the caller announced.
class EditorDriver {
public:
    EditorDriver(EditorWithDocuments& editor, ScriptedUserInterface& user) : m_editor(editor), m_user(user) {}

    void Run(unsigned command) { m_editor.OnCommand(command, false); }
    // Whether the command's drop-down shows it enabled.
    bool IsEnabled(unsigned command);

    // The open dialog of the command is answered with `path`.
    void OpenMaster(const QString& path);
    void OpenTranslation(const QString& path);
    // Typing replaces the translated field's text; a read-only field takes
    // none.
    void Type(const QString& text);
    bool CanType();

private:
    EditorWithDocuments& m_editor;
    ScriptedUserInterface& m_user;
};

// The user fills the dialog's fields, each given as control id and text,
// and presses OK.
ScriptedUserInterface::DialogActions FillAndConfirm(std::initializer_list<std::pair<int, QString>> fields);
// The user presses Cancel.
ScriptedUserInterface::DialogActions CancelDialog();
