#pragma once

#include <QString>
#include <Qt>

#include "benchuserinterface.h"
#include "parlendodlg.h"
#include "samplepairs.h"

// The editor headless, as the window runs it: fields bound to their
// controls, the menu model set and key table 131 loaded, so that a key goes
// through the same dispatch as in the window.
class EditorSession {
public:
    EditorSession();
    // Master and translation of `pair` open, its first item shown.
    explicit EditorSession(const SamplePair& pair);

    void OpenMaster(const QString& path);
    void OpenTranslation(const QString& path);
    // A key press through the key table: the drop-down holding its command
    // refreshes its rules, then the command runs if its rule still holds.
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // A command as from the menu: its rule, then its handler.
    void Run(unsigned command) { m_editor.OnCommand(command, false); }
    // Arrives at `id` as a navigation command does: stores the item left,
    // then shows `id`. The store changes the translation, so no walk result
    // is kept from before.
    void ArriveAt(int id);
    // Find item then searches the master (or the translation) and is
    // answered with `text`.
    void FindInMaster(const QString& text);
    void FindInTranslation(const QString& text);
    // The window's idle kicks, as its loop runs them while no input comes,
    // until it wants no more.
    void Idle();
    // The New item dialog is then answered with `id` and `text`, the Goto
    // item dialog with `id`.
    void AnswerNewItem(int id, const QString& text);
    void AnswerGotoItem(int id);

    // Whether the menu shows `command` enabled, as its drop-down last left it.
    bool IsEnabledInMenu(unsigned command);
    // Whether `command` is enabled once its drop-down opens.
    bool IsEnabled(unsigned command);

    int CurrentItemId() { return m_editor.CurrentItemId(); }
    CParlendoDlg& Editor() { return m_editor; }

private:
    // Find item then searches the document of the text field `field`.
    void FindFrom(int field, const QString& text);

    BenchUserInterface m_user;
    CParlendoDlg m_editor;
    const platform::AcceleratorTable* m_keys = nullptr;
};

// The drop-down of menu 129 that holds `command`, or null.
platform::Menu* DropDownHolding(platform::Menu& menu, unsigned command);

// The command key table 131 sends for `key`, or 0.
unsigned CommandOfKey(Qt::Key key, Qt::KeyboardModifiers modifiers);
