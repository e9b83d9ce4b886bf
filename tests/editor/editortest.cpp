/*
 * Drives the editor the way a user does: a helper whose command opens a dialog first queues the
 * scripted answer, then starts the command through Run. That order is needed because the dialog is
 * asked for while the command runs, so an answer queued afterwards would come too late. WriteFile
 * supplies the files the dialogs hand over, and TextInFile reads results back through a document
 * of its own, so it sees what was saved and not what the editor holds.
 */
#include "editortest.h"

#include <QFile>

#include "commandids.h"
#include "dialog.h"
#include "menu.h"
#include "textfield.h"
#include "xmllanguages.h"

using platform::FileDialogRequest;

// The file closes when this returns, so the editor then reads the full content. A failed open is
// recorded, but the path is still returned and the test goes on.
QString EditorTest::WriteFile(const QString& name, const char* content)
{
    const QString path = PathOf(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(content);
    return path;
}

void EditorTest::OpenMaster(const QString& path)
{
    m_user.ExpectFileDialog(FileDialogRequest::Kind::Open, path);
    Run(ID_FILE_OPENMASTER);
}

void EditorTest::OpenTranslation(const QString& path)
{
    m_user.ExpectFileDialog(FileDialogRequest::Kind::Open, path);
    Run(ID_FILE_OPENTRANSLATED);
}

void EditorTest::OpenFruit()
{
    OpenMaster(WriteFile("master.lng", kFruitMaster));
    OpenTranslation(WriteFile("translation.lng", kFruitTranslation));
}

// Lets the editor update a menu of one item, so the state is read at position 0 without running
// the command.
bool EditorTest::IsEnabled(unsigned command)
{
    platform::Menu dropDown;
    dropDown.AppendItem(command, QStringLiteral("item"));
    m_editor.OnInitMenuPopup(&dropDown, 0, false);
    return dropDown.IsItemEnabled(0);
}

void EditorTest::GotoItem(const QString& id)
{
    m_user.ExpectModal(IDD_GOTOITEM, TypeAndConfirm(IDC_DIALOG_EDIT, id));
    Run(ID_ITEMS_GOTOITEM);
}

void EditorTest::NewItem(const QString& id, const QString& text)
{
    m_user.ExpectModal(IDD_NEWITEM, [id, text](platform::CDialog& dialog) {
        dialog.ControlField(IDC_ITEM_ID).SetWindowText(id);
        dialog.ControlField(IDC_NEWITEM_TEXT).SetWindowText(text);
        Press(dialog, platform::IDOK);
    });
    Run(ID_ITEMS_NEWITEM);
}

void EditorTest::FindItem(const QString& text)
{
    m_user.ExpectModal(IDD_FIND, TypeAndConfirm(IDC_DIALOG_EDIT, text));
    Run(ID_ITEMS_FINDITEM);
}

void EditorTest::Type(const QString& text)
{
    m_editor.ControlField(IDC_TRANSLATED_TEXT).SetWindowText(text);
}

std::string EditorTest::TextInFile(const QString& path, int id)
{
    XMLLanguages document;
    EXPECT_TRUE(document.Open(path.toStdString())) << path.toStdString();
    return document.ItemText(id);
}

ScriptedUserInterface::DialogActions TypeAndConfirm(int field, const QString& text)
{
    // Captured by value, because the lambda outlives this call and runs only when the dialog
    // opens.
    return [field, text](platform::CDialog& dialog) {
        dialog.ControlField(field).SetWindowText(text);
        Press(dialog, platform::IDOK);
    };
}
