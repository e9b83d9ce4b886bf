/*
 * Drives the editor dialog through commands and keys, with a BenchUserInterface in the user's
 * place. A file or a dialog's answer has to be queued before the command that asks for it runs,
 * which is why the opens queue and run in one call. The enabled checks find a command by its
 * drop-down, and set-up that fails ends the program instead of leaving a half-working session to
 * be timed.
 */
#include "editorsession.h"

#include <algorithm>

#include "menu.h"
#include "resource.h"
#include "resourceloaders.h"

EditorSession::EditorSession() : m_keys(platform::LoadAccelerators(IDR_ACCELERATOR))
{
    if (!m_keys)
        Fail(QStringLiteral("key table %1 is missing").arg(IDR_ACCELERATOR));
    m_editor.SetMenu(platform::LoadMenu(IDR_MENU));
    if (!m_editor.GetMenu())
        Fail(QStringLiteral("menu %1 is missing").arg(IDR_MENU));
    // Binds the fields to their control ids, as the window's data exchange does.
    m_editor.UpdateData(false);
}

// Delegates first, so that keys, menu and field bindings are in place before the files open.
EditorSession::EditorSession(const SamplePair& pair) : EditorSession()
{
    OpenMaster(pair.master);
    OpenTranslation(pair.translation);
    if (CurrentItemId() != pair.FirstId())
        Fail(QStringLiteral("opening %1 did not show its first item").arg(pair.master));
}

void EditorSession::OpenMaster(const QString& path)
{
    m_user.QueueFile(path);
    Run(ID_FILE_OPENMASTER);
}

void EditorSession::OpenTranslation(const QString& path)
{
    m_user.QueueFile(path);
    Run(ID_FILE_OPENTRANSLATED);
}

void EditorSession::Press(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    if (!platform::TranslateAccelerator(m_editor, m_keys, {key, modifiers, nullptr}))
        Fail(QStringLiteral("key %1 is not in the key table").arg(key));
}

void EditorSession::ArriveAt(int id)
{
    m_editor.StoreTranslation();
    m_editor.ShowItem(id);
}

void EditorSession::AnswerNewItem(int id, const QString& text)
{
    m_user.Answer(IDD_NEWITEM, {{IDC_ITEM_ID, QString::number(id)}, {IDC_NEWITEM_TEXT, text}});
}

void EditorSession::AnswerGotoItem(int id)
{
    m_user.Answer(IDD_GOTOITEM, {{IDC_DIALOG_EDIT, QString::number(id)}});
}

void EditorSession::FindInMaster(const QString& text)
{
    FindFrom(IDC_MASTER_TEXT, text);
}

void EditorSession::FindInTranslation(const QString& text)
{
    FindFrom(IDC_TRANSLATED_TEXT, text);
}

void EditorSession::FindFrom(int field, const QString& text)
{
    // Both finds share the one answer kept for IDD_FIND, so a later call replaces the earlier text
    // as well as the focus.
    m_user.Answer(IDD_FIND, {{IDC_DIALOG_EDIT, text}});
    m_editor.GotoDlgCtrl(field);
}

void EditorSession::Idle()
{
    // The count rises with each kick, 0, 1, 2, and the first false ends the loop.
    for (int count = 0; m_editor.OnKickIdle(count); ++count) {
    }
}

unsigned CommandOfKey(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    const platform::AcceleratorTable* table = platform::LoadAccelerators(IDR_ACCELERATOR);
    if (!table)
        return 0;
    const auto matches = [&](const res::AcceleratorEntry& entry) {
        // The modifiers must match exactly: Ctrl+F2 does not find an entry for plain F2.
        return entry.key == key && entry.modifiers == modifiers;
    };
    const auto found = std::find_if(table->entries.begin(), table->entries.end(), matches);
    return found == table->entries.end() ? 0 : found->command;
}

platform::Menu* DropDownHolding(platform::Menu& menu, unsigned command)
{
    for (int position = 0; position < menu.GetMenuItemCount(); ++position) {
        platform::Menu* dropDown = menu.GetSubMenu(position);
        if (dropDown && dropDown->FindItem(command) >= 0)
            return dropDown;
    }
    return nullptr;
}

bool EditorSession::IsEnabledInMenu(unsigned command)
{
    platform::Menu* dropDown = DropDownHolding(*m_editor.GetMenu(), command);
    // A command that no drop-down holds counts as disabled.
    return dropDown && dropDown->IsItemEnabled(dropDown->FindItem(command));
}

bool EditorSession::IsEnabled(unsigned command)
{
    platform::Menu* dropDown = DropDownHolding(*m_editor.GetMenu(), command);
    if (!dropDown)
        return false;
    // The refresh comes before the query, which would otherwise return the state left by the last
    // opening.
    m_editor.OnInitMenuPopup(dropDown, 0, false);
    return dropDown->IsItemEnabled(dropDown->FindItem(command));
}
