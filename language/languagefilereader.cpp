#include "languagefilereader.h"

#include <cstring>

#include <QByteArray>
#include <QFile>

#include "markupparser.h"

namespace {

constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";

// The text TinyXML's own file loader would parse, read in one pass: after
// the first `from` bytes, up to the first zero byte, with CR LF and lone CR
// made LF.
std::string LoaderText(const QByteArray& bytes, qsizetype from)
{
    std::string text;
    text.reserve(static_cast<std::size_t>(bytes.size() - from));
    // The bytes end with a zero of their own.
    const char* p = bytes.constData() + from;
    for (;;) {
        const char* stop = p + std::strcspn(p, "\r");
        text.append(p, stop);
        if (!*stop)
            return text;
        text += '\n';
        p = stop[1] == '\n' ? stop + 2 : stop + 1;
    }
}

std::optional<LanguageFileContent> ParseLanguageFile(const QByteArray& bytes)
{
    LanguageFileContent content;
    content.byteOrderMark = bytes.startsWith(kByteOrderMark);
    const qsizetype textStart = content.byteOrderMark ? qsizetype(sizeof kByteOrderMark) - 1 : 0;
    content.tree = ParseMarkup(LoaderText(bytes, textStart),
                               content.byteOrderMark ? TIXML_ENCODING_UTF8 : TIXML_DEFAULT_ENCODING);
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
    const QByteArray bytes = file.readAll();
    if (bytes.isEmpty() || file.error() != QFileDevice::NoError)
        return std::nullopt;
    return ParseLanguageFile(bytes);
}
