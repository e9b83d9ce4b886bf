/*
 * Works the editor through its command handler, menu handler and controls, with dialog answers
 * announced beforehand or built as callbacks for the scripted user.
 */
#include "editordriver.h"

#include <vector>

#include "commandids.h"
#include "dialog.h"
#include "menu.h"
#include "resource.h"
#include "textfield.h"

using platform::FileDialogRequest;

bool EditorDriver::IsEnabled(unsigned command)
{
    platform::Menu dropDown;
    dropDown.AppendItem(command, QStringLiteral("item"));
    // The handler updates the menu it is given, so a throwaway one holding just this command shows
    // its state.
    m_editor.OnInitMenuPopup(&dropDown, 0, false);
    return dropDown.IsItemEnabled(0);
}

void EditorDriver::OpenMaster(const QString& path)
{
    // Announced first, because the command asks for the file while Run is executing.
    m_user.ExpectFileDialog(FileDialogRequest::Kind::Open, path);
    Run(ID_FILE_OPENMASTER);
}

void EditorDriver::OpenTranslation(const QString& path)
{
    m_user.ExpectFileDialog(FileDialogRequest::Kind::Open, path);
    Run(ID_FILE_OPENTRANSLATED);
}

void EditorDriver::Type(const QString& text)
{
    m_editor.ControlField(IDC_TRANSLATED_TEXT).SetWindowText(text);
}

bool EditorDriver::CanType()
{
    return !m_editor.ControlField(IDC_TRANSLATED_TEXT).IsReadOnly();
}

ScriptedUserInterface::DialogActions FillAndConfirm(std::initializer_list<std::pair<int, QString>> fields)
{
    // The initializer list's array may be gone when the action runs, so the closure keeps its own
    // copy of the pairs.
    return [texts = std::vector<std::pair<int, QString>>(fields)](platform::CDialog& dialog) {
        for (const auto& [control, text] : texts)
            dialog.ControlField(control).SetWindowText(text);
        Press(dialog, platform::IDOK);
    };
}

ScriptedUserInterface::DialogActions CancelDialog()
{
    return [](platform::CDialog& dialog) { Press(dialog, platform::IDCANCEL); };
}
