// Fuzzes lngtool's checks of a translated text beside its master's: the
// input is the master's text, a zero byte and the translation's. Whatever
// the bytes, the checks end, and a text beside itself is judged sound but
// for being untranslated and for marking more than one access key.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "checker.h"
#include "textfeatures.h"

namespace {

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

void RequireFeaturesHold(std::string_view text)
{
    for (const std::string& address : Addresses(text))
        Require(!address.empty() && text.find(address) != std::string_view::npos);
    for (const std::string& number : Numbers(text))
        Require(!number.empty() && number.find_first_not_of("0123456789.") == std::string::npos);
    EndPunctuation(text);
    BracketsBalanced(text);
    QuotesBalanced(text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t zero = input.find('\0');
    const std::string_view master = input.substr(0, zero);
    const std::string_view translation = zero == std::string_view::npos ? master : input.substr(zero + 1);
    static const Checker checker({});
    checker.CompareTexts(master, translation);
    for (const Checker::TextFinding& found : checker.CompareTexts(master, master))
        Require(found.check == "untranslated" || found.check == "access-keys");
    RequireFeaturesHold(master);
    RequireFeaturesHold(translation);
    return 0;
}
