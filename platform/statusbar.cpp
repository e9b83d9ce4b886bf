/*
 * Builds a QStatusBar in a dialog window and keeps, beside each label, the pane's id, text and
 * enabled state. Create fills that list in the order of the indicators, and a pane's index is its
 * position there. UpdatePanes walks the list with one PaneCmdUI, whose Enable and SetCheck come
 * back into EnablePane and CheckPane. The QPointer to the bar turns null when Qt deletes the bar
 * with its window.
 */
#include "statusbar.h"

#include <QLabel>
#include <QStatusBar>

#include "cmdui.h"
#include "dialogwindow.h"
#include "resourceloaders.h"
#include "wnd.h"

namespace platform {

namespace {

// The state object of one pane during an update request.
class PaneCmdUI : public CCmdUI {
public:
    explicit PaneCmdUI(CStatusBar& bar) : m_bar(bar) {}

    void Enable(bool enable) override
    {
        m_bar.EnablePane(m_nIndex, enable);
        m_bEnableChanged = true;
    }
    void SetCheck(int check) override { m_bar.CheckPane(m_nIndex, check != 0); }

private:
    CStatusBar& m_bar;
};

} // namespace

CStatusBar::~CStatusBar() = default;

bool CStatusBar::Create(CWnd& parent, std::span<const unsigned> indicators)
{
    auto* window = qobject_cast<DialogWindow*>(parent.GetSafeHwnd());
    // A null handle fails the cast just as another kind of window does, and a bar that still
    // exists is left as it is.
    if (!window || m_bar)
        return false;
    m_parent = &parent;
    m_bar = new QStatusBar(window);
    for (unsigned id : indicators) {
        // An id without a string still gets its pane, so index 2 is the third indicator whatever
        // loads.
        const QString text = LoadString(id).value_or(QString());
        auto* label = new QLabel(text, m_bar);
        m_bar->addPermanentWidget(label);
        m_panes.push_back({id, text, label, true});
    }
    window->SetStatusBar(m_bar);
    return true;
}

bool CStatusBar::IsVisible() const
{
    return m_bar && m_bar->isVisible();
}

void CStatusBar::Show(bool show)
{
    if (m_bar)
        m_bar->setVisible(show);
}

void CStatusBar::SetMessageText(const QString& text)
{
    if (m_bar)
        m_bar->showMessage(text);
}

QString CStatusBar::MessageText() const
{
    return m_bar ? m_bar->currentMessage() : QString();
}

unsigned CStatusBar::PaneId(int index) const
{
    return index >= 0 && index < PaneCount() ? m_panes[static_cast<size_t>(index)].id : 0;
}

bool CStatusBar::IsPaneEnabled(int index) const
{
    return index >= 0 && index < PaneCount() && m_panes[static_cast<size_t>(index)].enabled;
}

void CStatusBar::EnablePane(int index, bool enable)
{
    if (index < 0 || index >= PaneCount())
        return;
    Pane& pane = m_panes[static_cast<size_t>(index)];
    // The pane keeps its text while the label is blank, so enabling it again can restore it.
    pane.enabled = enable;
    if (pane.label)
        pane.label->setText(enable ? pane.text : QString());
}

void CStatusBar::CheckPane(int index, bool check)
{
    if (index < 0 || index >= PaneCount())
        return;
    if (QLabel* label = m_panes[static_cast<size_t>(index)].label)
        label->setFrameStyle(check ? QFrame::Panel | QFrame::Sunken : QFrame::NoFrame);
}

void CStatusBar::UpdatePanes(CCmdTarget& target, bool disableIfNoHandler)
{
    PaneCmdUI state(*this);
    state.m_nIndexMax = PaneCount();
    // Enable and SetCheck act on the pane m_nIndex names at that moment, so one object serves the
    // whole loop.
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; ++state.m_nIndex) {
        state.m_nID = PaneId(state.m_nIndex);
        state.DoUpdate(&target, disableIfNoHandler);
    }
}

} // namespace platform
