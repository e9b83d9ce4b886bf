/*
 * Turns a dialog template's font family and point size into a QFont, falling back to the desktop's
 * general font for the shell dialog names and an empty family.
 */
#include "templatefont.h"

#include <QFontDatabase>

namespace platform {

namespace {

bool IsShellDialogFont(const QString& family)
{
    return family == QLatin1String("MS Shell Dlg") || family == QLatin1String("MS Shell Dlg 2");
}

} // namespace

QFont TemplateFont(const res::DialogTemplate& form)
{
    const QString family = QString::fromUtf8(form.fontFamily ? form.fontFamily : "");
    QFont font = IsShellDialogFont(family) || family.isEmpty() ? QFontDatabase::systemFont(QFontDatabase::GeneralFont)
                                                               : QFont(family);
    // Without a positive size the font keeps the one it came with.
    if (form.fontPointSize > 0)
        font.setPointSize(form.fontPointSize);
    return font;
}

} // namespace platform
