#include "fieldnames.h"

#include <algorithm>

#include <QAccessible>
#include <QGroupBox>
#include <QLabel>
#include <QRect>

namespace platform {

namespace {

QRect TemplateArea(const res::ControlTemplate& form)
{
    return {form.x, form.y, form.width, form.height};
}

// The label's text as it reads, without the '&' that marks an access letter.
QString ReadText(const res::ControlTemplate& label)
{
    const QString text = QString::fromUtf8(label.text ? label.text : "");
    if (label.style & res::kNoPrefix)
        return text;
    QString read;
    for (qsizetype at = 0; at < text.size(); ++at) {
        // Drops the '&' and keeps the character after it, even another '&': "&Name" gives "Name"
        // and "A && B" gives "A & B". A lone '&' at the end is dropped.
        if (text[at] == QLatin1Char('&') && ++at == text.size())
            break;
        read += text[at];
    }
    return read;
}

// The title of the smallest group box around `control`, if any.
QString InnermostGroupTitle(std::span<const PlacedControl> controls, const res::ControlTemplate& control)
{
    const QRect area = TemplateArea(control);
    const PlacedControl* innermost = nullptr;
    for (const PlacedControl& box : controls) {
        // The box must enclose the control's whole area, measured in template units.
        if (box.form->kind != res::ControlKind::GroupBox || !TemplateArea(*box.form).contains(area))
            continue;
        const auto size = [](const PlacedControl& group) { return group.form->width * group.form->height; };
        // Of nested boxes of 200 by 100 and 90 by 40, the second wins with 3600 against 20000. On
        // equal sizes the earlier one stays.
        if (!innermost || size(box) < size(*innermost))
            innermost = &box;
    }
    return innermost ? static_cast<QGroupBox*>(innermost->widget)->title() : QString();
}

bool IsLabel(const PlacedControl& control)
{
    return control.form->kind == res::ControlKind::Label;
}

bool IsWordlessButton(const PlacedControl& control)
{
    if (control.form->kind != res::ControlKind::PushButton)
        return false;
    const QString text = QString::fromUtf8(control.form->text ? control.form->text : "");
    // Also true for an empty text, so a button without any text counts as wordless.
    return std::none_of(text.begin(), text.end(), [](QChar c) { return c.isLetterOrNumber(); });
}

// A label set under the one that names `field`, beside the field, such as
// "Use Shift+Enter for new line.": it tells how to use the field.
const PlacedControl* HintFor(std::span<const PlacedControl> controls, const res::ControlTemplate& name,
                             const res::ControlTemplate& field)
{
    const auto hint = std::find_if(controls.begin(), controls.end(), [&](const PlacedControl& other) {
        const res::ControlTemplate& form = *other.form;
        return IsLabel(other) && &form != &name && form.x == name.x && form.y > name.y
               && form.y < field.y + field.height;
    });
    return hint == controls.end() ? nullptr : &*hint;
}

// The name a screen reader gives `field`, as Qt's accessibility has it.
QString AccessibleName(QWidget& field)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&field);
    return accessible ? accessible->text(QAccessible::Name) : QString();
}

} // namespace

void NameFieldsByTheirLabels(std::span<const PlacedControl> controls)
{
    for (std::size_t at = 0; at + 1 < controls.size(); ++at) {
        const PlacedControl& label = controls[at];
        const PlacedControl& field = controls[at + 1];
        if (!IsLabel(label) || field.form->kind != res::ControlKind::Edit)
            continue;
        auto* text = static_cast<QLabel*>(label.widget);
        if (!text->buddy())
            text->setBuddy(field.widget);
        const QString name = ReadText(*label.form);
        const bool shared = std::count_if(controls.begin(), controls.end(),
                                          [&name](const PlacedControl& other) {
                                              return IsLabel(other) && ReadText(*other.form) == name;
                                          })
                            > 1;
        const QString group = InnermostGroupTitle(controls, *field.form);
        if (shared && !group.isEmpty())
            field.widget->setAccessibleName(group + QStringLiteral(": ") + name);
        if (const PlacedControl* hint = HintFor(controls, *label.form, *field.form))
            field.widget->setAccessibleDescription(ReadText(*hint->form));
    }
    // A "..." button says nothing by itself; it belongs to the field before it.
    for (std::size_t at = 1; at < controls.size(); ++at) {
        const PlacedControl& field = controls[at - 1];
        if (IsWordlessButton(controls[at]) && field.form->kind == res::ControlKind::Edit)
            controls[at].widget->setAccessibleDescription(AccessibleName(*field.widget));
    }
}

} // namespace platform
