#include "pseudotranslation.h"

#include <QRegularExpression>
#include <QString>

#include "unicodetext.h"

namespace {

// The accented form of each ASCII letter: a letter still, and read as one.
QChar Accented(QChar c)
{
    static const QString kLower = QStringLiteral("áƀçđéƒĝĥíĵķļɱñóƥʠŕšţúṽŵẋýž");
    static const QString kUpper = QStringLiteral("ÅƁÇĐÉƑĜĤÍĴĶĻṀÑÓƤǪŔŠŢÚṼŴẊÝŽ");
    if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
        return kLower[c.unicode() - 'a'];
    if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
        return kUpper[c.unicode() - 'A'];
    return c;
}

// What a program reads in a text, kept as it stands: printf conversions and
// "%%", numbered placeholders, names in braces, shell variables, access
// keys and "&&", references, and line breaks and tabs.
const QRegularExpression& KeptPieces()
{
    static const QRegularExpression pieces(QStringLiteral(
        "%%|%(\\d+\\$)?[-+#0' ]*(\\*|\\d+)?(\\.(\\*|\\d+))?[hlLqjzt]*[diouxXeEfFgGaAcspn]|%\\(\\w+\\)[a-zA-Z]|%\\d+"
        "|\\{\\{|\\}\\}|\\{[^{}\\s]*\\}|\\$\\{\\w+\\}|\\$\\w+|&#x[0-9a-fA-F]+;|&&|&\\S|[\\r\\n\\t]"));
    return pieces;
}

// The filler that makes a text of `length` characters a third longer.
QString Filler(qsizetype length)
{
    // One word after a space, so that no cut ends in a space.
    static const QString kWord = QStringLiteral(" ŀőŕéɱíƥšúɱđőļőŕšíţåɱéţćőñšéćţéţúŕ");
    // The brackets are two of them.
    const qsizetype wanted = (length * 35 + 99) / 100 - 2;
    QString filler;
    while (wanted > 1 && filler.size() < wanted)
        filler += kWord.left(wanted - filler.size());
    return filler;
}

} // namespace

std::string PseudoTranslated(std::string_view text)
{
    const std::optional<QString> unicode = UnicodeText(std::string(text));
    if (!unicode || unicode->isEmpty())
        return std::string(text);
    const qsizetype first = unicode->indexOf(QRegularExpression(QStringLiteral("[^ ]")));
    if (first < 0)
        return std::string(text);
    const qsizetype end = unicode->lastIndexOf(QRegularExpression(QStringLiteral("[^ ]"))) + 1;
    const QString body = unicode->mid(first, end - first);

    QString pseudo;
    qsizetype from = 0;
    for (QRegularExpressionMatchIterator pieces = KeptPieces().globalMatch(body); pieces.hasNext();) {
        const QRegularExpressionMatch piece = pieces.next();
        for (qsizetype at = from; at < piece.capturedStart(); ++at)
            pseudo += Accented(body[at]);
        pseudo += piece.captured();
        from = piece.capturedEnd();
    }
    for (qsizetype at = from; at < body.size(); ++at)
        pseudo += Accented(body[at]);
    const QString result =
        unicode->left(first) + QLatin1Char('[') + pseudo + Filler(body.size()) + QLatin1Char(']') + unicode->mid(end);
    return result.toStdString();
}
