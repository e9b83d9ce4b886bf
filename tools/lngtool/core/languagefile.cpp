#include "languagefile.h"

#include <QFile>
#include <QTemporaryDir>

#include "itemid.h"
#include "itemspans.h"
#include "languagefilewriter.h"
#include "regularfile.h"
#include "spelledtext.h"

namespace {

std::optional<QByteArray> ReadBytes(const QString& path, QString& reason)
{
    std::optional<QByteArray> bytes = ReadRegularFile(path, reason);
    if (bytes && bytes->isEmpty()) {
        reason = QStringLiteral("the file is empty");
        return std::nullopt;
    }
    return bytes;
}

bool WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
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
    file->m_path = path;
    return file;
}

bool LanguageFile::Load(const QString& path, QString& reason)
{
    m_path = path;
    std::optional<QByteArray> bytes = ReadBytes(path, reason);
    if (!bytes)
        return false;
    m_bytes = std::move(*bytes);
    if (!OpenDocument(reason))
        return false;
    ListItems();
    return true;
}

// The document reads a file by its name; standard input reaches it through
// a scratch copy of the bytes read.
bool LanguageFile::OpenDocument(QString& reason)
{
    if (m_path != QLatin1String(kStandardStream)) {
        if (m_document.Open(EncodedPath(m_path)))
            return true;
    } else {
        QTemporaryDir scratch;
        const QString copy = scratch.filePath(QStringLiteral("stdin.lng"));
        if (!scratch.isValid() || !WriteBytes(copy, m_bytes)) {
            reason = QStringLiteral("no scratch space to read it in");
            return false;
        }
        if (m_document.Open(EncodedPath(copy)))
            return true;
    }
    reason = m_document.OpenFailure().empty() ? QStringLiteral("not a well-formed language file")
                                              : QString::fromLocal8Bit(m_document.OpenFailure());
    return false;
}

void LanguageFile::ListItems()
{
    const std::string_view bytes(m_bytes.constData(), std::size_t(m_bytes.size()));
    const ItemSpans spans = ScanItemSpans(bytes);
    m_rootLine = spans.rootLine;
    // The root, if any: a file of only a declaration or comments has none,
    // and XMLLanguages' own RootElement would add one.
    const TiXmlElement* root = m_document.XMLDocument::RootElement();
    if (!root)
        return;
    m_items.reserve(spans.items.size());
    m_ids.reserve(spans.items.size());
    for (const TiXmlElement* element = root->FirstChildElement("item"); element;
         element = element->NextSiblingElement("item")) {
        ListedItem item;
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
    // The scan and the reader agree on every file the reader accepts; where
    // they would not, no item gets a place rather than a wrong one.
    if (spans.items.size() != m_items.size())
        return;
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        m_items[i].line = spans.items[i].line;
        m_items[i].written =
            bytes.substr(spans.items[i].contentBegin, spans.items[i].contentEnd - spans.items[i].contentBegin);
    }
}

const ListedItem* LanguageFile::Find(int id) const
{
    const auto found = m_firstItem.find(id);
    return found == m_firstItem.end() ? nullptr : &m_items[found->second];
}

std::string LanguageFile::Text(int id) const
{
    const ListedItem* item = Find(id);
    return item ? item->text : std::string();
}

std::string LanguageFile::Spelled(const ListedItem& item) const
{
    if (item.line == 0)
        return item.text;
    return SpelledText(item.written).value_or(item.text);
}

std::optional<QByteArray> LanguageFile::CanonicalBytes()
{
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

std::optional<QByteArray> LanguageFile::SavedWithoutRoot() const
{
    QTemporaryDir scratch;
    const QString copy = scratch.filePath(QStringLiteral("copy.lng"));
    XMLLanguages document;
    if (!scratch.isValid() || !WriteBytes(copy, m_bytes) || !document.Open(EncodedPath(copy)) || !document.Save())
        return std::nullopt;
    QFile written(copy);
    if (!written.open(QIODevice::ReadOnly))
        return std::nullopt;
    return written.readAll();
}
