/*
 * Builds the XML text of a language file in memory from a seed and a word list. Master and
 * translation go through the same generator with the same ids, so their items pair up by id; they
 * differ in the words and in the items left out.
 */
#include "samplelanguagefiles.h"

#include <array>
#include <random>
#include <string_view>

namespace {

constexpr std::array<std::string_view, 12> kMasterWords = {"File", "open",    "save",  "the",      "document", "cannot",
                                                           "be",   "changed", "while", "printing", "settings", "&"};
constexpr std::array<std::string_view, 12> kTranslatedWords = {"Datei",    "öffnen",  "speichern", "das",
                                                               "Dokument", "kann",    "nicht",     "geändert",
                                                               "werden",   "während", "Größe",     "<Einstellungen>"};

std::string Escaped(std::string_view text)
{
    std::string escaped;
    for (const char byte : text) {
        switch (byte) {
        case '&':
            escaped += "&amp;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        case '"':
            escaped += "&quot;";
            break;
        case '\'':
            escaped += "&apos;";
            break;
        // Line breaks are written as character references because an XML parser turns a literal CR
        // LF into a single LF.
        case '\r':
            escaped += "&#x0D;";
            break;
        case '\n':
            escaped += "&#x0A;";
            break;
        default:
            escaped += byte;
            break;
        }
    }
    return escaped;
}

template <std::size_t N>
std::string SomeText(std::mt19937& random, const std::array<std::string_view, N>& words)
{
    // Counted in UTF-8 bytes, not characters: "ö" takes two. The last word may carry the text past
    // the length drawn.
    std::uniform_int_distribution<std::size_t> length(10, 200);
    std::uniform_int_distribution<std::size_t> word(0, N - 1);
    std::uniform_int_distribution<int> percent(0, 99);
    const std::size_t wanted = length(random);
    std::string text;
    while (text.size() < wanted) {
        if (!text.empty())
            text += percent(random) < 5 ? "\r\n" : " ";
        text += words[word(random)];
    }
    return text;
}

template <std::size_t N>
std::string File(const SampleLanguageFiles& files, const std::array<std::string_view, N>& words, int leaveOutEvery)
{
    // Each call starts its own generator from the seed, so the result does not depend on which
    // file is made first or how often.
    std::mt19937 random(files.seed);
    std::string file = "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\r\n<language version=\"1.0\">\r\n";
    for (int index = 0; index < files.items; ++index) {
        // Drawn before the item may be skipped, so that leaving items out does not change the
        // texts of the others.
        const std::string text = SomeText(random, words);
        // With 4, the indexes 3, 7, 11 and so on are left out, which are the ids 109, 121 and 133.
        // Testing for 0 first avoids a division by zero.
        if (leaveOutEvery > 0 && index % leaveOutEvery == leaveOutEvery - 1)
            continue;
        file += "    <item id=\"" + std::to_string(SampleLanguageFiles::ItemId(index)) + "\">" + Escaped(text)
                + "</item>\r\n";
    }
    file += "</language>\r\n";
    return file;
}

} // namespace

std::string SampleLanguageFiles::Master() const
{
    return File(*this, kMasterWords, 0);
}

std::string SampleLanguageFiles::Translation() const
{
    return File(*this, kTranslatedWords, untranslatedEvery);
}
