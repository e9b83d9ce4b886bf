#include "languagefilereader.h"

#include <QByteArray>
#include <QFile>

#include "markupparser.h"

namespace {

constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";

std::optional<LanguageFileContent> ParseLanguageFile(QByteArray bytes)
{
    // As TinyXML's own file loader does: the text ends at the first zero
    // byte, and CR LF and lone CR become LF.
    if (const qsizetype zero = bytes.indexOf('\0'); zero >= 0)
        bytes.truncate(zero);
    bytes.replace("\r\n", "\n").replace('\r', '\n');

    LanguageFileContent content;
    content.byteOrderMark = bytes.startsWith(kByteOrderMark);
    if (content.byteOrderMark)
        bytes.remove(0, qsizetype(sizeof kByteOrderMark) - 1);
    content.tree = ParseMarkup(bytes.toStdString(), content.byteOrderMark ? TIXML_ENCODING_UTF8 : TIXML_DEFAULT_ENCODING);
    if (!content.tree)
        return std::nullopt;
    return content;
}

} // namespace

std::optional<LanguageFileContent> ReadLanguageFile(const std::string& fileName)
{
    QFile file(QFile::decodeName(fileName.c_str()));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = file.readAll();
    if (bytes.isEmpty() || file.error() != QFileDevice::NoError)
        return std::nullopt;
    return ParseLanguageFile(std::move(bytes));
}
