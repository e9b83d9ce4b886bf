// Fuzzes reading a language file: whatever the bytes, opening, walking,
// editing, sorting and saving must not crash or hang, every file we write
// must open again, and its items must read back as they were written; a
// sort and a save keep every item's id and text.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "xmllanguages.h"

namespace {

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

std::string PathIn(const QTemporaryDir& folder, const char* name)
{
    return QFile::encodeName(folder.filePath(QString::fromLatin1(name))).toStdString();
}

// The text of the element's first child when it reads back as a plain copy:
// not CDATA, and no reference passed through.
const TiXmlText* PlainText(const TiXmlElement& item)
{
    const TiXmlNode* child = item.FirstChild();
    const TiXmlText* text = child ? child->ToText() : nullptr;
    if (!text || text->CDATA() || std::string(text->Value()).find("&#") != std::string::npos)
        return nullptr;
    return text;
}

void RequireSameItems(TiXmlElement* written, TiXmlElement* read)
{
    const TiXmlElement* a = written->FirstChildElement("item");
    const TiXmlElement* b = read->FirstChildElement("item");
    for (; a && b; a = a->NextSiblingElement("item"), b = b->NextSiblingElement("item")) {
        const char* idA = a->Attribute("id");
        const char* idB = b->Attribute("id");
        Require((idA == nullptr) == (idB == nullptr));
        if (idA && std::string(idA).find("&#") == std::string::npos)
            Require(std::string(idA) == idB);
        // The writer spells the spaces the reading would drop or condense
        // as references: every text reads back as it was.
        if (const TiXmlText* text = PlainText(*a)) {
            const std::string expected = text->Value();
            const TiXmlNode* child = b->FirstChild();
            const std::string actual = child && child->ToText() ? child->Value() : "";
            Require(actual == expected);
        }
    }
    Require(!a && !b);
}

using ItemPairs = std::vector<std::pair<std::string, std::string>>;

// The id text and text of every item under the root, in sorted order: what
// a sort must keep, whatever the order it leaves. Nothing when a text or an
// id spells a reference, which the writer passes through as one.
std::optional<ItemPairs> PairsOfItems(XMLLanguages& document)
{
    ItemPairs pairs;
    const TiXmlElement* root = document.XMLDocument::RootElement();
    for (const TiXmlElement* item = root ? root->FirstChildElement("item") : nullptr; item;
         item = item->NextSiblingElement("item")) {
        const char* id = item->Attribute("id");
        std::string text(XMLLanguages::TextOf(*item));
        if ((id && std::string_view(id).find("&#") != std::string_view::npos) || text.find("&#") != std::string::npos)
            return std::nullopt;
        pairs.emplace_back(id ? id : "", std::move(text));
    }
    std::sort(pairs.begin(), pairs.end());
    return pairs;
}

// Open, sort, save, open: the same items, each with its own text, repeated
// ids and ids not in the "%d" form too.
void RequireSortKeepsEveryItem(const std::string& fileName)
{
    XMLLanguages document;
    if (!document.Open(fileName))
        return;
    const std::optional<ItemPairs> before = PairsOfItems(document);
    if (!before)
        return;
    document.SortById();
    Require(document.Save());
    XMLLanguages reread;
    Require(reread.Open(fileName));
    Require(PairsOfItems(reread) == before);
}

// Walks the items in file order; a repeated id would lead back, so the walk
// stops at the first id it has seen.
void WalkItems(XMLLanguages& document)
{
    std::unordered_set<int> seen;
    for (int id = document.FirstItemId(); id != -1 && seen.insert(id).second; id = document.NextItemId(id)) {
        document.ItemText(id);
        document.PrevItemId(id);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static QTemporaryDir folder;
    const std::string input = PathIn(folder, "input.lng");
    const std::string output = PathIn(folder, "output.lng");
    const std::string sorted = PathIn(folder, "sorted.lng");
    for (const std::string& fileName : {input, sorted}) {
        QFile file(QFile::decodeName(fileName.c_str()));
        Require(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }
    RequireSortKeepsEveryItem(sorted);

    XMLLanguages document;
    if (!document.Open(input))
        return 0;
    WalkItems(document);

    const int first = document.FirstItemId();
    document.PutItem(first, document.ItemText(first) + " edited");
    document.PutItem(7, "Seven\r\nlines & <more>");
    document.DeleteItem(document.NextItemId(first));
    document.SortById();
    WalkItems(document);

    // Save writes where the document was opened from; move it aside after.
    QFile::remove(QFile::decodeName(output.c_str()));
    Require(document.Save());
    Require(QFile::rename(QFile::decodeName(input.c_str()), QFile::decodeName(output.c_str())));

    XMLLanguages reread;
    Require(reread.Open(output));
    Require(reread.HasByteOrderMark() == document.HasByteOrderMark());
    RequireSameItems(document.RootElement(), reread.RootElement());
    return 0;
}
