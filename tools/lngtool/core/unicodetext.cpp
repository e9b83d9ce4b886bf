/*
 * Checks bytes for valid UTF-8, with one function also converting them to a QString.
 */
#include "unicodetext.h"

#include <QStringDecoder>
#include <QUtf8StringView>

std::optional<QString> UnicodeText(const std::string& bytes)
{
    // Stateless makes a sequence cut off at the end an error; ConvertInitialBom keeps a leading
    // byte order mark as U+FEFF.
    QStringDecoder decoder(QStringDecoder::Utf8,
                           QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString text = decoder.decode(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

bool IsUnicodeText(std::string_view bytes)
{
    return QUtf8StringView(bytes.data(), qsizetype(bytes.size())).isValidUtf8();
}
