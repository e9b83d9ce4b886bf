#include "controls.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStyle>

#include "dialogunits.h"
#include "fieldframe.h"
#include "multilineedit.h"
#include "resourceloaders.h"

namespace platform {

namespace {

// True when at least one bit of `style` is set, so a mask of several flags does not test for all
// of them.
bool Has(const res::ControlTemplate& control, unsigned style)
{
    return (control.style & style) != 0;
}

QString Text(const res::ControlTemplate& control)
{
    // A template entry may have a null text; it becomes an empty string.
    return QString::fromUtf8(control.text ? control.text : "");
}

QWidget* CreateLabel(const res::ControlTemplate& control, QWidget* parent)
{
    auto* label = new QLabel(Text(control), parent);
    // Without this Qt would guess the format and could render a text that looks like markup as
    // rich text.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(true);
    return label;
}

QWidget* CreateIcon(const res::ControlTemplate& control, QWidget* parent)
{
    auto* label = new QLabel(parent);
    // An icon control takes the size of the icon it shows.
    const int side = QApplication::style()->pixelMetric(QStyle::PM_LargeIconSize);
    label->setPixmap(LoadIcon(control.iconId).pixmap(side, side));
    label->resize(side, side);
    return label;
}

QWidget* CreateSingleLineEdit(const res::ControlTemplate& control, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setReadOnly(Has(control, res::kReadOnly));
    edit->setFrame(Has(control, res::kBorder));
    // The pattern also accepts an empty field. It restricts what the user types, while text set
    // from code is not checked, so a reader of the field still has to validate it. The edit is the
    // validator's parent and deletes it.
    if (Has(control, res::kNumber))
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
    return edit;
}

QWidget* CreateMultiLineEdit(const res::ControlTemplate& control, QWidget* parent)
{
    auto* edit = new MultiLineEdit(Has(control, res::kWantReturn), parent);
    edit->setReadOnly(Has(control, res::kReadOnly));
    if (Has(control, res::kBorder))
        new FieldFrame(edit);
    else
        edit->setFrameShape(QFrame::NoFrame);
    // Without wrapping, a long line runs past the right edge and is reached by moving the cursor,
    // since the horizontal bar stays hidden in both modes.
    edit->setLineWrapMode(Has(control, res::kAutoHScroll) ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
    edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    edit->setVerticalScrollBarPolicy(Has(control, res::kVScrollBar) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    return edit;
}

QWidget* CreatePushButton(const res::ControlTemplate& control, QWidget* parent)
{
    auto* button = new QPushButton(Text(control), parent);
    // The dialog decides what Enter presses; a button never takes it over.
    button->setAutoDefault(false);
    // This mark is what the dialog's Enter handling looks for when no button has the focus.
    button->setDefault(control.kind == res::ControlKind::DefaultPushButton);
    return button;
}

QWidget* CreateGroupBox(const res::ControlTemplate& control, QWidget* parent)
{
    auto* box = new QGroupBox(Text(control), parent);
    // Only a frame: the controls inside it are its siblings and must stay
    // visible and clickable above it.
    box->setAttribute(Qt::WA_TransparentForMouseEvents);
    return box;
}

QWidget* CreateWidget(const res::ControlTemplate& control, QWidget* parent)
{
    switch (control.kind) {
    case res::ControlKind::Label:
        return CreateLabel(control, parent);
    case res::ControlKind::Icon:
        return CreateIcon(control, parent);
    case res::ControlKind::Edit:
        return Has(control, res::kMultiLine) ? CreateMultiLineEdit(control, parent)
                                             : CreateSingleLineEdit(control, parent);
    case res::ControlKind::PushButton:
    case res::ControlKind::DefaultPushButton:
        return CreatePushButton(control, parent);
    case res::ControlKind::GroupBox:
        return CreateGroupBox(control, parent);
    }
    // Reached only for a kind with no case above; CreateControl passes the null on to its caller.
    return nullptr;
}

Qt::FocusPolicy FocusPolicyFor(const res::ControlTemplate& control)
{
    // There is no default case, so a compiler that checks enum switches can point here when a kind
    // is added. Kinds that only display something take no focus.
    switch (control.kind) {
    case res::ControlKind::Edit:
    case res::ControlKind::PushButton:
    case res::ControlKind::DefaultPushButton:
        // A control without a tab stop still takes the focus when clicked.
        return Has(control, res::kTabStop) ? Qt::StrongFocus : Qt::ClickFocus;
    case res::ControlKind::Label:
    case res::ControlKind::Icon:
    case res::ControlKind::GroupBox:
        break;
    }
    return Qt::NoFocus;
}

} // namespace

QWidget* CreateControl(const res::ControlTemplate& control, const DialogUnits& units, QWidget* parent)
{
    QWidget* widget = CreateWidget(control, parent);
    if (!widget)
        return nullptr;
    widget->setProperty(kControlIdProperty, control.id);
    if (control.accessibleName)
        widget->setAccessibleName(QString::fromUtf8(control.accessibleName));
    if (control.accessibleDescription)
        widget->setAccessibleDescription(QString::fromUtf8(control.accessibleDescription));
    widget->setFocusPolicy(FocusPolicyFor(control));
    const QRect area = units.ToPixels(control.x, control.y, control.width, control.height);
    if (control.kind == res::ControlKind::Icon)
        widget->move(area.topLeft());
    else
        widget->setGeometry(area);
    if (control.kind == res::ControlKind::GroupBox)
        widget->lower();
    return widget;
}

int ControlId(const QWidget& control)
{
    // A missing property reads as an invalid variant, which converts to 0.
    return control.property(kControlIdProperty).toInt();
}

void FocusControl(QWidget* control)
{
    // Null is accepted, so the result of a failed lookup can be passed straight in.
    if (!control)
        return;
    control->setFocus(Qt::OtherFocusReason);
    // The two edit classes share no base that offers selectAll, hence the two casts. MultiLineEdit
    // is covered by the second; other controls only get the focus.
    if (auto* line = qobject_cast<QLineEdit*>(control))
        line->selectAll();
    else if (auto* multi = qobject_cast<QPlainTextEdit*>(control))
        multi->selectAll();
}

} // namespace platform
