/*
 * Turns a dialog's standard keys into commands. A true result means the key is used up, false
 * leaves it to further handling. Escape and Enter go through Press, so a disabled button blocks
 * its command, and they work whatever modifiers are held. Space, F4 and F1 need an exact set of
 * modifiers.
 */
#include "dialogkeyboard.h"

#include <QPushButton>
#include <QWidget>

#include "commandids.h"
#include "controls.h"
#include "dialog.h"
#include "multilineedit.h"
#include "systemmenu.h"

namespace platform {

namespace {

// Masking with these drops bits such as the keypad's before the exact comparisons: Alt+F4 matches,
// Ctrl+Alt+F4 does not.
constexpr Qt::KeyboardModifiers kSystemModifiers = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;

bool BelongsTo(const QWidget* widget, const CDialog& dialog)
{
    // window() climbs to the top-level widget, so a control nested at whatever depth counts, and
    // one in another window does not.
    return widget && dialog.GetSafeHwnd() && widget->window() == dialog.GetSafeHwnd();
}

bool WantsReturn(const QWidget* focus)
{
    const auto* edit = qobject_cast<const MultiLineEdit*>(focus);
    return edit && edit->WantsReturn();
}

unsigned DefaultButtonId(const CDialog& dialog)
{
    // Without a window, or with no button marked as default, Enter means OK.
    if (QWidget* window = dialog.GetSafeHwnd()) {
        for (const QPushButton* button : window->findChildren<QPushButton*>()) {
            if (button->isDefault())
                return static_cast<unsigned>(ControlId(*button));
        }
    }
    return IDOK;
}

unsigned EnterCommand(const CDialog& dialog, QWidget* focus)
{
    // A focused button wins over the default one: with the focus on Cancel, Enter sends IDCANCEL.
    // A button of another window is passed over.
    if (const auto* button = qobject_cast<const QPushButton*>(focus); button && BelongsTo(button, dialog))
        return static_cast<unsigned>(ControlId(*button));
    return DefaultButtonId(dialog);
}

// As if its button were clicked; a command without a button is a command
// like a menu's. A disabled button cannot be pressed.
void Press(CDialog& dialog, unsigned id)
{
    QWidget* button = dialog.GetDlgItem(static_cast<int>(id));
    // A missing button does not stop the command, so Escape still cancels a dialog that has no
    // Cancel button.
    if (button && !button->isEnabled())
        return;
    dialog.OnCommand(id, button != nullptr);
}

} // namespace

bool HandleDialogKey(CDialog& dialog, const KeyMessage& message)
{
    const Qt::KeyboardModifiers modifiers = message.modifiers & kSystemModifiers;
    switch (message.key) {
    case Qt::Key_Escape:
        Press(dialog, IDCANCEL);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Has to come before Press, or Enter would set off a button while the user types in an
        // edit that takes Return for itself.
        if (WantsReturn(message.target))
            return false;
        Press(dialog, EnterCommand(dialog, message.target));
        return true;
    case Qt::Key_Space:
        if (modifiers != Qt::AltModifier)
            return false;
        SystemMenu::Show(dialog);
        return true;
    case Qt::Key_F4:
        if (modifiers != Qt::AltModifier)
            return false;
        dialog.OnSysCommand(SC_CLOSE, 0);
        return true;
    // In a dialog with a parent F1 is not used here and false is returned.
    case Qt::Key_F1:
        // The help request of a top-level window; it travels the command route.
        if (modifiers != Qt::NoModifier || dialog.GetParent())
            return false;
        dialog.OnCommand(ID_HELP, false);
        return true;
    default:
        return false;
    }
}

} // namespace platform
