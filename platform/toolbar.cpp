/*
 * Builds a QToolBar in a dialog window and links its actions to the dialog by command id. A click
 * goes through the triggered connection to the parent's OnCommand, while hovering reaches
 * eventFilter, which asks the parent for the tip. UpdateButtons walks the buttons with one
 * ButtonCmdUI, whose calls come back into EnableButton and CheckButton. Each index is a position
 * in m_buttons, and the bar and its actions are held through QPointers that turn null when Qt
 * deletes them.
 */
#include "toolbar.h"

#include <algorithm>

#include <QAction>
#include <QHelpEvent>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>

#include "cmdui.h"
#include "dialogwindow.h"
#include "tooltiprequest.h"
#include "wnd.h"

namespace platform {

namespace {

// The state object of one button during an update request.
class ButtonCmdUI : public CCmdUI {
public:
    explicit ButtonCmdUI(CToolBar& bar) : m_bar(bar) {}

    void Enable(bool enable) override
    {
        m_bar.EnableButton(m_nIndex, enable);
        m_bEnableChanged = true;
    }
    void SetCheck(int check) override { m_bar.CheckButton(m_nIndex, check != 0); }

private:
    CToolBar& m_bar;
};

QString TipText(const ToolTipRequest& request)
{
    // The text ends at the first null, or at the end of the buffer when all 80 units are filled.
    const auto end = std::find(request.text.begin(), request.text.end(), u'\0');
    return QString::fromUtf16(request.text.data(), end - request.text.begin());
}

} // namespace

CToolBar::~CToolBar() = default;

bool CToolBar::Create(CWnd& parent, std::span<const ToolBarButton> buttons)
{
    auto* window = qobject_cast<DialogWindow*>(parent.GetSafeHwnd());
    if (!window || m_bar)
        return false;
    m_parent = &parent;
    m_bar = new QToolBar(window);
    m_bar->setMovable(false);
    for (const ToolBarButton& button : buttons) {
        if (button.id == 0) {
            // Separators stay out of m_buttons, so they take no index: with ids 10, 0, 11 the
            // button 11 has index 1.
            m_bar->addSeparator();
            continue;
        }
        QAction* action = m_bar->addAction(button.icon, button.text);
        const unsigned id = button.id;
        // Having this object as context ends the connection when it is destroyed, so the lambda
        // never runs on a dead tool bar.
        connect(action, &QAction::triggered, this, [this, id] {
            if (m_parent)
                m_parent->OnCommand(id, false);
        });
        // Tool tip events go to the button's widget, not to the action, so the filter sits there.
        m_bar->widgetForAction(action)->installEventFilter(this);
        m_buttons.push_back({id, action});
    }
    window->AddToolBar(m_bar);
    return true;
}

bool CToolBar::IsVisible() const
{
    return m_bar && m_bar->isVisible();
}

void CToolBar::Show(bool show)
{
    if (m_bar)
        m_bar->setVisible(show);
}

QAction* CToolBar::ActionAt(int index) const
{
    // Gives null both for an index out of range and for an action Qt has already deleted, so
    // callers need a single check.
    return index >= 0 && index < ButtonCount() ? m_buttons[static_cast<size_t>(index)].action.data() : nullptr;
}

unsigned CToolBar::ButtonId(int index) const
{
    return index >= 0 && index < ButtonCount() ? m_buttons[static_cast<size_t>(index)].id : 0;
}

int CToolBar::CommandToIndex(unsigned id) const
{
    // When two buttons share an id, the first one is found.
    const auto found =
        std::find_if(m_buttons.begin(), m_buttons.end(), [id](const Button& button) { return button.id == id; });
    return found == m_buttons.end() ? -1 : static_cast<int>(found - m_buttons.begin());
}

bool CToolBar::IsButtonEnabled(int index) const
{
    const QAction* action = ActionAt(index);
    return action && action->isEnabled();
}

bool CToolBar::IsButtonChecked(int index) const
{
    const QAction* action = ActionAt(index);
    return action && action->isChecked();
}

void CToolBar::EnableButton(int index, bool enable)
{
    if (QAction* action = ActionAt(index))
        action->setEnabled(enable);
}

void CToolBar::CheckButton(int index, bool check)
{
    if (QAction* action = ActionAt(index)) {
        // An unchecked button is made non-checkable, because a click on a checkable action toggles
        // its mark by itself. To check a button, it has to become checkable first.
        action->setCheckable(check);
        action->setChecked(check);
    }
}

void CToolBar::UpdateButtons(CCmdTarget& target, bool disableIfNoHandler)
{
    ButtonCmdUI state(*this);
    state.m_nIndexMax = ButtonCount();
    // The index and the id are set together before DoUpdate, so the handler for that id changes
    // the matching button.
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; ++state.m_nIndex) {
        state.m_nID = ButtonId(state.m_nIndex);
        state.DoUpdate(&target, disableIfNoHandler);
    }
}

// A button's tip comes from the dialog, as the dialog's strings give it.
bool CToolBar::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::ToolTip || !m_parent)
        return false;
    // The action is tested first, as the pointer may have turned null.
    const auto found = std::find_if(m_buttons.begin(), m_buttons.end(), [this, watched](const Button& button) {
        return button.action && m_bar->widgetForAction(button.action) == watched;
    });
    if (found == m_buttons.end())
        return false;
    ToolTipRequest request;
    request.toolId = found->id;
    const auto* help = static_cast<QHelpEvent*>(event);
    if (m_parent->OnToolTipText(request) && !TipText(request).isEmpty())
        QToolTip::showText(help->globalPos(), TipText(request), static_cast<QWidget*>(watched));
    else
        QToolTip::hideText();
    // The event is consumed even without a tip; otherwise Qt would show the action's own text
    // instead.
    return true;
}

} // namespace platform
