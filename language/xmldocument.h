#pragma once

#include <sys/types.h>

#include <memory>
#include <optional>
#include <string>

#include <tinyxml.h>

#include "contenthasher.h"
#include "filereplacement.h"
#include "filestamp.h"

struct LanguageFilePlaces;

namespace murmex {

// An XML file with a fixed root name and version: owns the parsed tree and
// reads and writes it in the exact byte form of a language file.
// Open and CreateNew are transactional: when they fail, also for want of
// memory, the document keeps its tree, save target, file name and
// byte-order-mark flag as they were.
class XMLDocument {
public:
    // What WriteFailure says when memory ran short before the file was written.
    static constexpr char kNoMemoryToWrite[] = "There is not enough memory to write the file.";
    // What OpenFailure says when memory ran short while the file was read.
    static constexpr char kNoMemoryToRead[] = "there is not enough memory to read the file";

    XMLDocument(std::string rootName, std::string xmlVersion);
    virtual ~XMLDocument();

    XMLDocument(const XMLDocument&) = delete;
    XMLDocument& operator=(const XMLDocument&) = delete;

    virtual bool CreateNew(const std::string& fileName);
    virtual TiXmlElement* RootElement();

    bool Open(const std::string& fileName);
    // The same, also giving the file's bytes and where its root and items
    // stand in them.
    bool Open(const std::string& fileName, LanguageFilePlaces& places);
    // Writes the tree to the save target as ReplaceFile does: the old file
    // stays whole until the new bytes are on disk, and keeps its owner,
    // permissions, ACL, extended attributes and hard links. True when the
    // file holds the new bytes, also when they could not be confirmed on
    // disk (WriteOutcome tells).
    bool Save();
    // What the last Save or CreateNew left its file.
    FileReplacementResult::Outcome WriteOutcome() const { return m_lastWrite.outcome; }
    // Why the last Save or CreateNew could not write its file or confirm it
    // on disk, for the user: which step failed and the system's reason.
    // Empty after a write that succeeded.
    const std::string& WriteFailure() const { return m_lastWrite.failure; }
    // Why the last Open or CreateNew could not take its file, for the user:
    // what was found and on which line ("line 2: text before the root
    // element"), the system's reason, or where the old content of a file
    // whose save was interrupted is. Empty after an open that succeeded.
    const std::string& OpenFailure() const { return m_openFailure; }

    const std::string& FileName() const { return m_fileName; }
    // The tree as read and changed since, for printing it.
    const TiXmlDocument& Tree() const { return *m_xmlDoc; }
    // Where Save writes: the file of the last successful Open or CreateNew.
    const std::string& SaveTarget() const { return m_xmlDoc->ValueStr(); }
    bool HasByteOrderMark() const { return m_byteOrderMark; }
    // Whether the save target is no longer the file this document last read
    // or wrote: another program changed, replaced or removed it since.
    // False for a document with nowhere to save.
    bool SaveTargetChanged() const { return !SaveTarget().empty() && !m_fileStamp.Matches(SaveTarget()); }
    // Takes the save target as it is now for the file this document last
    // wrote: for when the document's owner removed that file itself.
    void AcceptSaveTargetAsIs() { m_fileStamp = FileStamp::Of(SaveTarget()); }

protected:
    // Writes the document parsed from `text` to `fileName` and opens that
    // file; the shared body of both CreateNew forms. Writes nothing when
    // `text` does not parse. Running out of memory is a failure like any other.
    bool CreateFromTemplate(const std::string& fileName, const std::string& text, TiXmlEncoding encoding);
    // Called once a successful Open has put a newly read tree in place, so
    // that what a derived document keeps about the tree can follow it.
    virtual void TreeReplaced() {}
    // Takes the tree, file and stamp `opened` holds, as a successful Open
    // of that file would leave them; `opened` gets this document's tree.
    void TakeOpenedFrom(XMLDocument& opened) noexcept;

    // Held through a pointer so that a load can build a whole new tree and
    // take it only on success; TinyXML trees cannot be moved otherwise.
    std::unique_ptr<TiXmlDocument> m_xmlDoc;
    std::string m_rootName;
    std::string m_fileName;
    std::string m_xmlVersion;

private:
    bool LoadOrSayWhy(const std::string& fileName, LanguageFilePlaces* places);
    bool Load(const std::string& fileName, LanguageFilePlaces* places = nullptr);
    // Hashes the bytes written by `written` too, when given.
    bool Write(const std::string& fileName, const TiXmlDocument& tree, ContentHasher* written = nullptr);

    // TinyXML has no accessor for its own flag, so the document keeps it;
    // once set it stays set for the life of the object.
    bool m_byteOrderMark = false;
    // The save target as this document last read or wrote it.
    FileStamp m_fileStamp;
    // The permission bits the file of the last Open had, so that a save
    // recreating a file removed meanwhile gives it the same.
    std::optional<mode_t> m_permissions;
    FileReplacementResult m_lastWrite;
    std::string m_openFailure;
};

} // namespace murmex
