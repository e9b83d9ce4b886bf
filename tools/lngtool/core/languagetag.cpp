/*
 * Matches the text against one anchored pattern, then turns each underscore into a hyphen; letter
 * case stays as it was written.
 */
#include "languagetag.h"

#include <QRegularExpression>

std::optional<QString> LanguageTag(const QString& text)
{
    static const QRegularExpression shape(QStringLiteral(
        "^[A-Za-z]{2,3}([-_][A-Za-z]{4})?([-_]([A-Za-z]{2}|[0-9]{3}))?([-_]([A-Za-z0-9]{5,8}|[0-9][A-Za-z0-9]{3}))*$"));
    if (!shape.match(text).hasMatch())
        return std::nullopt;
    return QString(text).replace(QLatin1Char('_'), QLatin1Char('-'));
}
