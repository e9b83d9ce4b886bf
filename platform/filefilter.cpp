/*
 * Splits the filter at '|' and joins each description with the patterns after it.
 */
#include "filefilter.h"

#include <QRegularExpression>

namespace platform {

namespace {

QString ToQtPatterns(const QString& patterns)
{
    QStringList list = patterns.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (QString& pattern : list) {
        // Trimmed before the comparison, so " *.*" is recognised too.
        pattern = pattern.trimmed();
        if (pattern == QLatin1String("*.*"))
            pattern = QStringLiteral("*");
    }
    return list.join(QLatin1Char(' '));
}

// Qt reads the patterns from the description's trailing parentheses, so the
// description gives up its own copy of them.
QString WithoutTrailingPatterns(const QString& description)
{
    // Anchored at the end: "Text (old) (*.txt)" keeps "(old)".
    static const QRegularExpression trailingPatterns(QStringLiteral("\\s*\\([^()]*\\)\\s*$"));
    return QString(description).remove(trailingPatterns);
}

} // namespace

QStringList ToNameFilters(const QString& filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList nameFilters;
    // "Text (*.txt)|*.txt|All|*.*||" splits into six parts; the third pair is empty and ends the
    // loop, leaving "Text (*.txt)" and "All (*)". A last part without a partner is not read.
    for (qsizetype at = 0; at + 1 < parts.size(); at += 2) {
        const QString& description = parts[at];
        const QString patterns = ToQtPatterns(parts[at + 1]);
        if (description.isEmpty() || patterns.isEmpty())
            break;
        nameFilters << QStringLiteral("%1 (%2)").arg(WithoutTrailingPatterns(description), patterns);
    }
    return nameFilters;
}

} // namespace platform
