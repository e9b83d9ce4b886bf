#pragma once

#include <string>

#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "commandids.h"
#include "dialog.h"
#include "editorundertest.h"
#include "scripteduserinterface.h"

// Three items stored out of order; opening sorts them to 1, 2, 3.
inline constexpr const char* kFruitMaster = R"(<?xml version="1.0" encoding="utf-8"?>
<language version="1.0">
    <item id="3">Cherry</item>
    <item id="1">Apple</item>
    <item id="2">Banana</item>
</language>
)";

inline constexpr const char* kFruitTranslation = R"(<?xml version="1.0" encoding="utf-8"?>
<language version="1.0">
    <item id="1">Apfel</item>
    <item id="2">Banane</item>
</language>
)";

// An editor with a scripted user and a folder of its own for the files.
class EditorTest : public ::testing::Test {
protected:
    // Message boxes carry the name of the test program that runs the test.
    explicit EditorTest(const QString& programName = QStringLiteral("editor_tests")) : m_user(programName) {}

    // Writes `content` into the test's folder; returns the file's path.
    QString WriteFile(const QString& name, const char* content);
    QString PathOf(const QString& name) const { return m_dir.filePath(name); }

    void OpenMaster(const QString& path);
    void OpenTranslation(const QString& path);
    // Master kFruitMaster and translation kFruitTranslation, item 1 shown.
    void OpenFruit();

    // A command from the menu or a key: it runs only if its rule holds.
    void Run(unsigned command) { m_editor.OnCommand(command, false); }
    // Whether the drop-down shows `command` enabled.
    bool IsEnabled(unsigned command);

    // Run the command and confirm its dialog with `text` typed in `field`.
    void GotoItem(const QString& id);
    void NewItem(const QString& id, const QString& text);
    void FindItem(const QString& text);

    // The question before a save over a file another program changed or removed.
    void ExpectOverwriteQuestion(bool yes)
    {
        m_user.ExpectQuestion("The file was changed by another program. Overwrite it?", yes);
    }

    // Typing into the translated text field.
    void Type(const QString& text);

    // The text a language file on disk holds for `id`.
    static std::string TextInFile(const QString& path, int id);

    QTemporaryDir m_dir;
    ScriptedUserInterface m_user;
    EditorUnderTest m_editor;
};

// The user types `text` into `field` of a dialog and presses OK.
ScriptedUserInterface::DialogActions TypeAndConfirm(int field, const QString& text);
