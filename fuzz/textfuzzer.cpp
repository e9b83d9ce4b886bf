// Fuzzes the text helpers: UTF-8 round trips, and the id reading rule
// against the C library's own reading of a decimal number.
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "textconversion.h"

namespace {

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

int ReferenceItemId(const std::string& text)
{
    errno = 0;
    const long value = std::strtol(text.c_str(), nullptr, 10);
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Both helpers take zero-terminated strings: the text ends at the first zero.
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string terminated(text.c_str());

    const QString wide = FromUtf8(terminated);
    const std::string back = ToUtf8(wide);
    if (!wide.contains(QChar::ReplacementCharacter))
        Require(back == terminated);
    // Whatever came in, what goes out is well-formed and stable.
    Require(ToUtf8(FromUtf8(back)) == back);

    const int id = ReadItemId(terminated.c_str());
    Require(id == ReferenceItemId(terminated));
    Require(ReadItemId(IntToString(id).c_str()) == id);
    return 0;
}
