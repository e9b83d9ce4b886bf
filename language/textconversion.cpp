#include "textconversion.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdint>
#include <string_view>

#include <QByteArray>
#include <QByteArrayView>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QStringView>

QString FromUtf8(const char* bytes)
{
    // The view ends at the first zero; the decoder puts U+FFFD for ill-formed
    // input. A leading U+FEFF is part of the text, not a byte-order mark to drop.
    QStringDecoder decoder(QStringConverter::Utf8,
                           QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    return decoder.decode(QByteArrayView(bytes));
}

QString FromUtf8(const std::string& bytes)
{
    return FromUtf8(bytes.c_str());
}

std::string ToUtf8(const QString& wide)
{
    QStringView text(wide);
    if (const qsizetype zero = text.indexOf(u'\0'); zero >= 0)
        text = text.first(zero);
    // A stateless encoder turns every unpaired surrogate, also a final one,
    // into U+FFFD; a leading U+FEFF is text here too.
    QStringEncoder encoder(QStringConverter::Utf8,
                           QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    const QByteArray bytes = encoder.encode(text);
    return bytes.toStdString();
}

std::string IntToString(int n)
{
    return std::to_string(n);
}

int ReadItemId(const char* text)
{
    if (!text)
        return 0;
    std::string_view rest(text);
    rest.remove_prefix(std::min(rest.find_first_not_of(" \t\n\v\f\r"), rest.size()));
    const bool negative = rest.starts_with('-');
    if (negative || rest.starts_with('+'))
        rest.remove_prefix(1);

    // Unsigned, so that a sign after the sign is not taken; too many digits
    // report out of range instead of overflowing.
    std::uint64_t magnitude = 0;
    const std::from_chars_result read = std::from_chars(rest.data(), rest.data() + rest.size(), magnitude);
    if (read.ec == std::errc::invalid_argument)
        return 0;
    const std::uint64_t limit = negative ? std::uint64_t(INT_MAX) + 1 : std::uint64_t(INT_MAX);
    if (read.ec == std::errc::result_out_of_range || magnitude >= limit)
        return negative ? INT_MIN : INT_MAX;
    const int value = static_cast<int>(magnitude);
    return negative ? -value : value;
}
