/*
 * Decodes UTF-8 strictly, refusing malformed bytes.
 */
#include "unicodetext.h"

#include <QStringDecoder>

std::optional<QString> UnicodeText(const std::string& bytes)
{
    // Stateless makes a sequence cut off at the end an error instead of input awaiting more bytes.
    QStringDecoder decoder(QStringDecoder::Utf8,
                           QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString text = decoder.decode(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
    if (decoder.hasError())
        return std::nullopt;
    return text;
}
