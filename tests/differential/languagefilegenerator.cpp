/*
 * Builds random XML language files as strings, drawing each choice from the shared RandomPicks, so
 * the order of draws decides what a seed yields. File writes an optional byte order mark and
 * declaration, then a root whose children depend on the kind: QuirkyChild makes them freely, or
 * Item makes one for each id kept from the range. QuirkyChild itself uses Item and OtherNode for
 * its ordinary children. Adding or moving a draw changes what the same seed produces after it.
 */
#include "languagefilegenerator.h"

#include <algorithm>
#include <numeric>
#include <vector>

namespace {

// The text goes in unescaped, so a caller must not pass a quote, `<` or `&`.
std::string IdAttribute(const std::string& text)
{
    return "id=\"" + text + "\"";
}

// Ids on two and three items, "07", " 7", "+7", comments, text and other
// elements between items, empty and CDATA texts, an item without id, and
// -1, where walks end.
constexpr const char* kHandwritten = R"(<?xml version="1.0" encoding="utf-8"?>
<language version="1.0">
    <item id="3">three</item>
    <item id="8">first eight</item>
    <!--a comment-->
    <item id="07">zero seven</item>
    <item id=" 7">space seven</item>
    <item id="+7">plus seven</item>
    <other id="4">other four</other>
    <item id="8">second eight</item>
    <item id="5"/>
    stray text
    <item id="9"><![CDATA[raw <nine>]]></item>
    <item>no id</item>
    <item id="2">two</item>
    <item id="8">third eight</item>
    <item id="-1">minus one</item>
    <item id="6" note="n"><!--c-->six</item>
    <item id="2">two again</item>
    <item id="1">one</item>
</language>
)";

} // namespace

std::string LanguageFileGenerator::File(Kind kind)
{
    if (kind == Kind::Handwritten)
        return kHandwritten;
    std::string file = m_random.OneIn(3) ? "\xEF\xBB\xBF" : "";
    if (!m_random.OneIn(4))
        file += "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";
    if (kind == Kind::NoRoot)
        return file + "<!--no items-->\n";

    file += "<language version=\"1.0\">\n";
    if (kind == Kind::Quirky) {
        for (int count = m_random.Between(0, 30); count > 0; --count)
            file += "    " + QuirkyChild() + "\n";
    } else {
        // Both ends count: 14 - (-2) + 1 gives 17 ids. The erasing below keeps their ascending
        // order, so Sorted needs no sorting step.
        std::vector<int> ids(kHighestId - kLowestId + 1);
        std::iota(ids.begin(), ids.end(), kLowestId);
        // -1 is where walks end; the file holds it rarely.
        std::erase_if(ids, [this](int id) { return id == -1 ? !m_random.OneIn(8) : m_random.OneIn(3); });
        const bool withOtherNodes = kind == Kind::UniqueItems && m_random.OneIn(3);
        if (kind == Kind::UniqueItems)
            m_random.Shuffle(ids);
        for (const int id : ids) {
            if (withOtherNodes && m_random.OneIn(6))
                file += "    " + OtherNode(id) + "\n";
            file += "    " + Item(id) + "\n";
        }
    }
    return file + "</language>\n";
}

std::string LanguageFileGenerator::SomeEscapedText()
{
    // The empty text stands twice among the ten, so it comes up two times in ten.
    return m_random.Pick<const char*>(
        {"", "", "a", "Zwei", "x &amp; y", "&lt;b&gt;", "two&#x0D;&#x0A;lines", "\xC3\xA4rger", "&#x41;", "EIGHT"});
}

std::string LanguageFileGenerator::QuirkyChild()
{
    const int id = m_random.Between(kLowestId, kHighestId);
    const std::string number = std::to_string(id);
    // Draws 5 to 9 fall to the default, so about half of the children are ordinary items.
    switch (m_random.Between(0, 9)) {
    case 0:
        // For id 7 this gives "07", " 7", "+7" or "007"; for -2 the sign can land inside, as in
        // "0-2".
        return "<item " + IdAttribute(m_random.Pick<const char*>({"0", " ", "+", "00"}) + number) + ">odd</item>";
    case 1:
        return "<item " + IdAttribute(m_random.Pick<const char*>({"-0", "abc", "", "99999999999", "7x"}))
               + ">odd</item>";
    case 2:
        return "<item>no id</item>";
    case 3:
        return "<other " + IdAttribute(number) + m_random.Pick<const char*>({"/>", ">other</other>"});
    case 4:
        return OtherNode(id);
    default:
        return Item(id);
    }
}

std::string LanguageFileGenerator::OtherNode(int id)
{
    return m_random.OneIn(2) ? "<!--before " + std::to_string(id) + "-->" : "stray text";
}

std::string LanguageFileGenerator::Item(int id)
{
    const std::string start = "<item " + IdAttribute(std::to_string(id));
    // Draws 4 to 11 take the default, so about eight items in twelve hold a text from
    // SomeEscapedText.
    switch (m_random.Between(0, 11)) {
    case 0:
        return start + "/>";
    case 1:
        return start + "><![CDATA[raw <b>" + std::to_string(id) + "</b>]]></item>";
    case 2:
        return start + " note=\"n\">noted</item>";
    case 3:
        // ReferenceLanguages::ItemText looks at the first child alone: the first two forms read as
        // "", the third as "first".
        return start + ">" + m_random.Pick<const char*>({"<b>x</b>y", "<!--c-->after", "first<b/>"}) + "</item>";
    default:
        return start + ">" + SomeEscapedText() + "</item>";
    }
}
