#include "languagefile.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

#include "itemid.h"
#include "languagefilewriter.h"
#include "regularfile.h"
#include "spelledtext.h"

namespace {

bool WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // A short write is a failure too, so that no cut-off copy is read back as if it were whole.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

std::string EncodedPath(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

} // namespace

std::unique_ptr<LanguageFile> LanguageFile::Read(const QString& path, QString& reason)
{
    std::unique_ptr<LanguageFile> file(new LanguageFile);
    if (!file->Load(path, reason))
        return nullptr;
    return file;
}

std::unique_ptr<LanguageFile> LanguageFile::New(const QString& path, QString& reason)
{
    // The new document is created and read inside a folder that goes when this function returns;
    // nothing is written at `path`.
    QTemporaryDir scratch;
    const QString created = scratch.filePath(QStringLiteral("new.lng"));
    XMLLanguages document;
    if (!scratch.isValid() || !document.CreateNew(EncodedPath(created))) {
        reason = QStringLiteral("no scratch space to make it in: ") + scratch.errorString();
        return nullptr;
    }
    std::unique_ptr<LanguageFile> file(new LanguageFile);
    if (!file->Load(created, reason))
        return nullptr;
    // Load has set the path to the scratch file, so the requested one must be put in after it.
    file->m_path = path;
    return file;
}

bool LanguageFile::Load(const QString& path, QString& reason)
{
    m_path = path;
    if (path == QLatin1String(kStandardStream))
        return LoadStandardInput(reason);
    return OpenDocument(EncodedPath(path), reason);
}

// The document reads a file by its name; standard input reaches it through
// a scratch copy of its bytes, read no further than a language file can be.
bool LanguageFile::LoadStandardInput(QString& reason)
{
    const std::optional<QByteArray> bytes =
        ReadRegularFile(QString::fromLatin1(kStandardStream), {kMaxLanguageFileSize, kTooLargeForALanguageFile}, reason);
    if (!bytes)
        return false;
    QTemporaryDir scratch;
    const QString copy = scratch.filePath(QStringLiteral("stdin.lng"));
    if (!scratch.isValid() || !WriteBytes(copy, *bytes)) {
        reason = QStringLiteral("no scratch space to read it in");
        return false;
    }
    return OpenDocument(EncodedPath(copy), reason);
}

bool LanguageFile::OpenDocument(const std::string& fileName, QString& reason)
{
    if (!m_document.Open(fileName, m_places)) {
        reason = QString::fromLocal8Bit(m_document.OpenFailure());
        return false;
    }
    m_bytes = QByteArray::fromRawData(m_places.bytes.data(), qsizetype(m_places.bytes.size()));
    ListItems();
    return true;
}

void LanguageFile::ListItems()
{
    // The root, if any: a file of only a declaration or comments has none,
    // and XMLLanguages' own RootElement would add one.
    const TiXmlElement* root = m_document.XMLDocument::RootElement();
    if (!root)
        return;
    const std::string_view bytes = m_places.bytes;
    m_items.reserve(m_places.items.size());
    m_ids.reserve(m_places.items.size());
    // The reading noted the places of these very elements, in this order.
    auto place = m_places.items.cbegin();
    for (const TiXmlElement* element = root->FirstChildElement("item"); element;
         element = element->NextSiblingElement("item"), ++place) {
        ListedItem item;
        item.line = place->line;
        item.written = bytes.substr(place->contentBegin, place->contentEnd - place->contentBegin);
        item.idText = ItemIdText(*element);
        item.id = MatchedItemId(*element);
        if (item.id && !m_firstItem.contains(*item.id)) {
            item.firstOfId = true;
            item.text = m_document.ItemText(*item.id);
            m_firstItem.emplace(*item.id, m_items.size());
            m_ids.push_back(*item.id);
        }
        m_items.push_back(std::move(item));
    }
}

int LanguageFile::LineAt(qsizetype offset) const
{
    const QByteArrayView passed = QByteArrayView(m_bytes).first(std::min(offset, m_bytes.size()));
    // A CR ends a line of its own only where no LF follows it.
    return 1 + int(passed.count('\n') + passed.count('\r') - passed.count("\r\n"));
}

const ListedItem* LanguageFile::Find(int id) const
{
    const auto found = m_firstItem.find(id);
    // Points into m_items, which does not grow after loading, so the result lives as long as this
    // object.
    return found == m_firstItem.end() ? nullptr : &m_items[found->second];
}

std::string LanguageFile::Text(int id) const
{
    const ListedItem* item = Find(id);
    return item ? item->text : std::string();
}

std::string LanguageFile::Spelled(const ListedItem& item) const
{
    return SpelledText(item.written).value_or(item.text);
}

std::optional<QByteArray> LanguageFile::CanonicalBytes()
{
    // A failure leaves the cache empty, so the next call tries again.
    if (!m_canonical) {
        m_document.SortById();
        // What Save would write. Only a document with a root gives the way
        // to its tree; one without is saved to a scratch copy instead.
        if (const TiXmlElement* root = m_document.XMLDocument::RootElement())
            m_canonical =
                QByteArray::fromStdString(LanguageFileBytes(*root->GetDocument(), m_document.HasByteOrderMark()));
        else
            m_canonical = SavedWithoutRoot();
    }
    return m_canonical;
}

const XMLLanguages& LanguageFile::SaveSorted()
{
    m_document.SortById();
    m_document.Save();
    return m_document;
}

std::optional<QByteArray> LanguageFile::SavedWithoutRoot() const
{
    QTemporaryDir scratch;
    const QString copy = scratch.filePath(QStringLiteral("copy.lng"));
    XMLLanguages document;
    // Each step needs the one before it. A second document does the saving, which leaves
    // m_document as it was.
    if (!scratch.isValid() || !WriteBytes(copy, m_bytes) || !document.Open(EncodedPath(copy)) || !document.Save())
        return std::nullopt;
    QFile written(copy);
    if (!written.open(QIODevice::ReadOnly))
        return std::nullopt;
    return written.readAll();
}
