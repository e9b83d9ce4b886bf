/*
 * Implements a dialog that notes the calls reaching it in public members and hands them on to
 * CDialog, apart from the keys and idle kicks it settles itself. Tests set its switches and read
 * the records. Menu items, buttons and keys meet in one handler map, so a command is recorded the
 * same way whichever of them sent it.
 */
#include "testdialog.h"

#include "accelerators.h"
#include "cmdui.h"
#include "commandids.h"
#include "dataexchange.h"

bool TestDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Null when no table with this number is registered, so Register has to run before the dialog
    // opens.
    m_keys = platform::LoadAccelerators(testres::kKeys);
    return true;
}

bool TestDialog::OnKickIdle(int count)
{
    m_idleCounts.push_back(count);
    if (m_idleKicksBeforeEnd == 0)
        return CDialog::OnKickIdle(count);
    // With 3 kicks asked for, counts below 3 return true to get another kick, and count 3 ends the
    // run with IDOK.
    if (count < m_idleKicksBeforeEnd)
        return true;
    EndDialog(static_cast<int>(platform::IDOK));
    return false;
}

const platform::HandlerMap& TestDialog::ClassHandlerMap()
{
    using D = TestDialog;
    static const platform::HandlerMap map = platform::HandlerMap(&CDialog::ClassHandlerMap())
                                                .Command(testres::kRuledCommand, &D::OnRuledCommand)
                                                .Update(testres::kRuledCommand, &D::OnUpdateRuledCommand)
                                                .Command(testres::kCommandOnly, &D::OnCommandOnly)
                                                .Command(testres::kKeyOnlyCommand, &D::OnKeyOnlyCommand)
                                                .Command(testres::kPushButton, &D::OnPushButton)
                                                .Update(testres::kPushButton, &D::OnUpdateRuledCommand);
    return map;
}

void TestDialog::OnUpdateRuledCommand(platform::CCmdUI* state)
{
    state->Enable(m_ruleHolds);
}

bool TestDialog::PreTranslateMessage(const platform::KeyMessage& message)
{
    // Recorded before anything else, so the list also holds keys that are swallowed or become
    // commands. The swallowed key is tested ahead of the accelerators and so cannot trigger one.
    m_preTranslatedKeys.push_back(message.key);
    if (message.key == m_swallowedKey)
        return true;
    if (platform::TranslateAccelerator(*this, m_keys, message))
        return true;
    return CDialog::PreTranslateMessage(message);
}

void TestDialog::OnInitMenuPopup(platform::Menu* popup, int index, bool isSystemMenu)
{
    m_popups.push_back({popup, index, isSystemMenu});
    CDialog::OnInitMenuPopup(popup, index, isSystemMenu);
}

void TestDialog::OnSysCommand(unsigned id, long param)
{
    m_systemCommands.push_back(id);
    CDialog::OnSysCommand(id, param);
}

void TestDialog::OnClose()
{
    ++m_closeRequests;
    CDialog::OnClose();
}

void TestDialog::DoDataExchange(platform::CDataExchange* pDX)
{
    // The text moves first: when saving, m_name holds what was typed only after this line, and the
    // check below needs that.
    platform::DDX_Text(pDX, testres::kNameEdit, m_name);
    if (pDX->m_bSaveAndValidate && m_nameRequired && m_name.isEmpty())
        pDX->Fail();
}
