/*
 * Implements a dialog whose rules, data exchange and idle hook are steered and watched through
 * public members. Commands and updates are found through ClassHandlerMap, which continues in the
 * map of CDialogExx. OnInitDialog loads the key table that PreTranslateMessage tries on each
 * message, so m_keys is null until then.
 */
#include "exxdialog.h"

#include <array>

#include "accelerators.h"
#include "cmdui.h"
#include "commandids.h"
#include "dataexchange.h"

namespace {

constexpr std::array<unsigned, 3> kIndicators = {platform::ID_INDICATOR_CAPS, platform::ID_INDICATOR_NUM,
                                                 platform::ID_INDICATOR_SCRL};

} // namespace

const platform::HandlerMap& ExxDialog::ClassHandlerMap()
{
    using D = ExxDialog;
    // Built once, on the first call. The entries differ on purpose: kCommandOnly has no update
    // handler, kSubMenuFirst has no command here, and the update handler of kDecliningRule leaves
    // the state alone.
    static const platform::HandlerMap map = platform::HandlerMap(&CDialogExx::ClassHandlerMap())
                                                .Command(testres::kRuledCommand, &D::OnRuledCommand)
                                                .Update(testres::kRuledCommand, &D::OnUpdateByRule)
                                                .Command(testres::kCommandOnly, &D::OnCommandOnly)
                                                .Command(testres::kDecliningRule, &D::OnDecliningRule)
                                                .Update(testres::kDecliningRule, &D::OnUpdateDeclining)
                                                .Update(testres::kSubMenuFirst, &D::OnUpdateByRule);
    return map;
}

bool ExxDialog::OnInitDialog()
{
    CDialogExx::OnInitDialog();
    m_keys = platform::LoadAccelerators(testres::kKeys);
    if (m_withBars) {
        const platform::ToolBarButton buttons[] = {{testres::kRuledCommand, QStringLiteral("Ruled"), {}},
                                                   {0, {}, {}},
                                                   {testres::kCommandOnly, QStringLiteral("Command only"), {}}};
        m_hasStatusBar = m_statusBar.Create(*this, kIndicators);
        m_hasToolBar = m_toolBar.Create(*this, buttons);
    }
    return true;
}

bool ExxDialog::PreTranslateMessage(const platform::KeyMessage& message)
{
    // A key taken by the table never reaches the handling of the base class.
    if (platform::TranslateAccelerator(*this, m_keys, message))
        return true;
    return CDialogExx::PreTranslateMessage(message);
}

bool ExxDialog::OnKickIdle(int count)
{
    const bool more = CDialogExx::OnKickIdle(count);
    // Recorded before EndDialog, so the call that ends the run is in the list too.
    m_idleCalls.push_back({count, more});
    if (m_endWhenIdleIsDone && !more)
        EndDialog(static_cast<int>(platform::IDOK));
    return more;
}

void ExxDialog::OnUpdateByRule(platform::CCmdUI* state)
{
    state->Enable(m_ruleHolds);
}

void ExxDialog::DoDataExchange(platform::CDataExchange* pDX)
{
    platform::DDX_Text(pDX, testres::kNameEdit, m_name);
    // DDX_Text has just stored the field in m_name, so this tests what the user typed. Filling the
    // controls skips the test, and the window can open with an empty name.
    if (pDX->m_bSaveAndValidate && m_nameRequired && m_name.isEmpty())
        pDX->Fail();
}
