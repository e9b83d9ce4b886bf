#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <QByteArray>
#include <QString>

#include "languagefilereader.h"
#include "xmllanguages.h"

// One `item` element under the root, as a language file holds it.
struct ListedItem {
    // The `id` text as it stands, and the id lookups find the item by
    // (none for "07", " 7" and the like).
    std::string idText;
    std::optional<int> id;
    // False for a later item with the id of an earlier one: lookups never
    // reach it.
    bool firstOfId = false;
    // The line of its start tag.
    int line = 0;
    // The text the editor shows; only for the first item of an id.
    std::string text;
    // The bytes between the item's tags, as the file has them.
    std::string_view written;
};

// A language file read as the editor reads it, with what diagnostics and
// the exchange need beyond the document: where each item stands and how it
// is written, as the same one reading gives them.
class LanguageFile {
public:
    // The file at `path` ("-": standard input) read, or nothing with the
    // reason in `reason`.
    static std::unique_ptr<LanguageFile> Read(const QString& path, QString& reason);
    // A translation not begun, named `path`: what the editor's New
    // translated language would create there.
    static std::unique_ptr<LanguageFile> New(const QString& path, QString& reason);

    const QString& Path() const { return m_path; }
    const QByteArray& Bytes() const { return m_bytes; }
    // The editor's document of the file, for a command that changes and
    // saves it; what the other members tell stays what the file held.
    XMLLanguages& Document() { return m_document; }
    const std::vector<ListedItem>& Items() const { return m_items; }
    // The ids lookups find, each once, in file order.
    const std::vector<int>& Ids() const { return m_ids; }
    // The item lookups find for `id`, or null.
    const ListedItem* Find(int id) const;
    // The text the editor shows for `id`: empty when the item is missing
    // or empty, which is what untranslated means.
    std::string Text(int id) const;
    // The text whose save writes the item's bytes again; the text read
    // when none does (see SpelledText).
    std::string Spelled(const ListedItem& item) const;
    // The line of the root's start tag.
    int RootLine() const { return m_places.rootLine; }
    // The line of the byte at `offset` in Bytes(); CR LF, LF and a lone CR
    // each end a line, as for the reading.
    int LineAt(qsizetype offset) const;

    // The bytes the editor's save writes for this file: sorted by id, in the
    // exact written form, printed by the editor's own writer. Nothing when
    // they cannot be had. Sorts the document, which nothing else looks at
    // once the file is read.
    std::optional<QByteArray> CanonicalBytes();
    // Saves the document read, sorted, over the file as the editor's save
    // does, without reading the file again; gives it for what the save did
    // (WriteOutcome, WriteFailure).
    const XMLLanguages& SaveSorted();

private:
    LanguageFile() = default;
    bool Load(const QString& path, QString& reason);
    bool LoadStandardInput(QString& reason);
    bool OpenDocument(const std::string& fileName, QString& reason);
    void ListItems();
    std::optional<QByteArray> SavedWithoutRoot() const;

    QString m_path;
    // The file's bytes as the one reading of it gave them, with its root's
    // and items' places; `m_bytes` shows the same bytes without a copy.
    LanguageFilePlaces m_places;
    QByteArray m_bytes;
    XMLLanguages m_document;
    std::vector<ListedItem> m_items;
    std::vector<int> m_ids;
    std::unordered_map<int, std::size_t> m_firstItem;
    std::optional<QByteArray> m_canonical;
};
