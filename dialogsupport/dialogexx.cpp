#include "dialogexx.h"

#include <algorithm>

#include "cmdui.h"
#include "commandids.h"
#include "controls.h"
#include "lockkeys.h"
#include "menu.h"
#include "menuflags.h"
#include "resourceloaders.h"
#include "tooltiprequest.h"
#include "winapp.h"

using platform::CCmdUI;
using platform::Menu;

namespace {

// Prompts and tips are looked for in the first 255 characters of a string.
constexpr qsizetype kStringLookLength = 255;
// Entries that have no prompt of their own.
constexpr unsigned kNoPromptFlags =
    platform::MF_SEPARATOR | platform::MF_POPUP | platform::MF_MENUBREAK | platform::MF_MENUBARBREAK;
constexpr unsigned kLastSystemCommandWithPrompt = 61935;
constexpr unsigned kSystemCommandsPerPrompt = 16;
// Neither this tool nor tool 0 has a tip.
constexpr unsigned kToolWithoutTip = platform::ID_VIEW_STATUS_BAR;

unsigned PromptIdFor(unsigned id, unsigned flags)
{
    if (id == 0 || (flags & kNoPromptFlags) != 0)
        return 0;
    if (id >= platform::kFirstSystemCommand && id <= kLastSystemCommandWithPrompt)
        return platform::kFirstSystemCommandPrompt + (id - platform::kFirstSystemCommand) / kSystemCommandsPerPrompt;
    return id;
}

// A command string holds the prompt, a line break and the tip, looked for
// in its first 255 characters.
struct CommandString {
    QString prompt; // the whole string when it has no line break
    QString tip;
    bool hasLineBreak = false;
};

CommandString ReadCommandString(const QString& text)
{
    const QString looked = text.left(kStringLookLength);
    const qsizetype lineBreak = looked.indexOf(QLatin1Char('\n'));
    if (lineBreak < 0)
        return {looked, QString(), false};
    return {looked.left(lineBreak), looked.mid(lineBreak + 1), true};
}

// Cut to the buffer with room for the terminator.
void CopyTip(const QString& tip, platform::ToolTipRequest& request)
{
    const auto length = std::min<std::size_t>(static_cast<std::size_t>(tip.size()), request.text.size() - 1);
    std::copy_n(reinterpret_cast<const char16_t*>(tip.utf16()), length, request.text.begin());
    request.text[length] = u'\0';
}

platform::LockKey LockKeyOf(unsigned indicatorId)
{
    switch (indicatorId) {
    case platform::ID_INDICATOR_NUM:
        return platform::LockKey::NumLock;
    case platform::ID_INDICATOR_SCRL:
        return platform::LockKey::ScrollLock;
    default:
        return platform::LockKey::CapsLock;
    }
}

} // namespace

CDialogExx::CDialogExx(unsigned templateId, platform::CWnd* parent) : CDialog(templateId, parent) {}

CDialogExx::~CDialogExx() = default;

const platform::HandlerMap& CDialogExx::ClassHandlerMap()
{
    using D = CDialogExx;
    static const platform::HandlerMap map =
        platform::HandlerMap(&CDialog::ClassHandlerMap())
            .Command(platform::IDOK, &D::OnOK)
            .Command(platform::IDCANCEL, &D::OnCancel)
            .UpdateRange(platform::ID_INDICATOR_CAPS, platform::ID_INDICATOR_SCRL, &D::OnUpdateKeyIndicator)
            .Command(platform::ID_VIEW_TOOLBAR, &D::OnViewToolBar)
            .Update(platform::ID_VIEW_TOOLBAR, &D::OnUpdateViewToolBar)
            .Command(platform::ID_VIEW_STATUS_BAR, &D::OnViewStatusBar)
            .Update(platform::ID_VIEW_STATUS_BAR, &D::OnUpdateViewStatusBar);
    return map;
}

int CDialogExx::DoModal()
{
    m_modeless = false;
    return CDialog::DoModal();
}

void CDialogExx::OnOK()
{
    if (!m_modeless) {
        CDialog::OnOK();
        return;
    }
    if (UpdateData(true))
        DestroyWindow();
}

void CDialogExx::OnCancel()
{
    if (!m_modeless) {
        CDialog::OnCancel();
        return;
    }
    DestroyWindow();
}

void CDialogExx::PostNcDestroy() {}

void CDialogExx::OnInitMenuPopup(Menu* popup, int index, bool isSystemMenu)
{
    CDialog::OnInitMenuPopup(popup, index, isSystemMenu);
    if (isSystemMenu || !popup)
        return;

    CCmdUI state;
    state.m_pMenu = popup;
    state.m_nIndexMax = popup->GetMenuItemCount();
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; ++state.m_nIndex) {
        state.m_nID = popup->GetMenuItemID(state.m_nIndex);
        state.m_pSubMenu = nullptr;
        if (state.m_nID == 0)
            continue;

        if (state.m_nID == Menu::kSubMenuEntry) {
            // The entry itself stays as it is; its items are updated when the
            // sub-menu opens.
            Menu* subMenu = popup->GetSubMenu(state.m_nIndex);
            if (!subMenu)
                continue;
            const unsigned firstId = subMenu->GetMenuItemID(0);
            if (firstId == 0 || firstId == Menu::kSubMenuEntry)
                continue;
            state.m_nID = firstId;
            state.m_pSubMenu = subMenu;
            state.DoUpdate(this, false);
        } else {
            // System commands keep the state the window system gives them.
            state.DoUpdate(this, state.m_nID < platform::kFirstSystemCommand);
        }
    }
}

void CDialogExx::OnMenuSelect(unsigned id, unsigned flags, Menu* menu)
{
    CDialog::OnMenuSelect(id, flags, menu);
    if (flags == platform::kMenuClosed) {
        m_trackingId = platform::AFX_IDS_IDLEMESSAGE;
        OnSetMessageString(platform::AFX_IDS_IDLEMESSAGE);
        return;
    }
    m_trackingId = PromptIdFor(id, flags);
}

void CDialogExx::OnEnterIdle(platform::IdleReason reason, platform::CWnd* who)
{
    CDialog::OnEnterIdle(reason, who);
    // The main window's bars are updated by its own idle kicks.
    const platform::CWinApp* app = platform::AfxGetApp();
    if (!app || app->m_pMainWnd != this)
        UpdateBars();
    if (reason == platform::IdleReason::Menu && m_trackingId != m_lastMessageId)
        OnSetMessageString(m_trackingId);
}

bool CDialogExx::OnKickIdle(int count)
{
    UpdateBars();
    return count <= 2;
}

void CDialogExx::UpdateBars()
{
    if (m_hasStatusBar)
        m_statusBar.OnIdleUpdateCmdUI(false);
    if (m_hasToolBar)
        m_toolBar.OnIdleUpdateCmdUI(true);
}

unsigned CDialogExx::OnSetMessageString(unsigned id)
{
    std::optional<QString> text;
    if (id == 0)
        text = QString();
    else if (id == platform::AFX_IDS_IDLEMESSAGE)
        text = platform::LoadString(id).value_or(QString());
    else if (const std::optional<QString> command = platform::LoadString(id)) {
        // Only a string with a line break holds a prompt for the status bar.
        const CommandString read = ReadCommandString(*command);
        text = read.hasLineBreak ? read.prompt : QString();
    }
    // A command without a string leaves the status bar as it is.
    if (text && m_statusBar.IsWindow())
        m_statusBar.SetMessageText(*text);
    const unsigned previous = m_lastMessageId;
    m_trackingId = id;
    m_lastMessageId = id;
    return previous;
}

unsigned CDialogExx::OnPopMessageString(unsigned id)
{
    return OnSetMessageString(id);
}

void CDialogExx::OnMouseMove()
{
    // A tip's prompt gives way to the idle text once the mouse moves on.
    if (m_tipPromptShown) {
        OnSetMessageString(platform::AFX_IDS_IDLEMESSAGE);
        m_tipPromptShown = false;
    }
    CDialog::OnMouseMove();
}

bool CDialogExx::OnToolTipText(platform::ToolTipRequest& request)
{
    // A tool window is known by its control id, which has 16 bits.
    const unsigned id =
        request.tool ? static_cast<unsigned>(platform::ControlId(*request.tool)) & 0xFFFFu : request.toolId;
    CommandString text;
    if (id != 0 && id != kToolWithoutTip)
        text = ReadCommandString(platform::LoadString(id).value_or(QString()));
    if (!text.prompt.isEmpty()) {
        if (m_statusBar.IsWindow())
            m_statusBar.SetMessageText(text.prompt);
        m_tipPromptShown = true;
    }
    CopyTip(text.tip, request);
    return true;
}

void CDialogExx::OnUpdateKeyIndicator(CCmdUI* state)
{
    state->Enable(platform::IsLockKeyOn(LockKeyOf(state->m_nID)));
}

// Showing or hiding a bar resizes the fixed-size window by the bar's
// height, and the controls move with the client area: the window's layout
// does both.
void CDialogExx::OnViewToolBar()
{
    m_toolBar.Show(!m_toolBar.IsVisible());
}

void CDialogExx::OnUpdateViewToolBar(CCmdUI* state)
{
    state->SetCheck(m_toolBar.IsVisible());
}

void CDialogExx::OnViewStatusBar()
{
    m_statusBar.Show(!m_statusBar.IsVisible());
}

void CDialogExx::OnUpdateViewStatusBar(CCmdUI* state)
{
    state->SetCheck(m_statusBar.IsVisible());
}
