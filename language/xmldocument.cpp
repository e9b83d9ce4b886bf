#include "xmldocument.h"

#include <new>
#include <utility>

#include "languagefilereader.h"
#include "languagefilewriter.h"
#include "markupparser.h"

namespace murmex {

XMLDocument::XMLDocument(std::string rootName, std::string xmlVersion)
    : m_xmlDoc(std::make_unique<TiXmlDocument>()),
      m_rootName(std::move(rootName)),
      m_xmlVersion(std::move(xmlVersion))
{
}

XMLDocument::~XMLDocument() = default;

bool XMLDocument::CreateNew(const std::string& fileName)
{
    return CreateFromTemplate(fileName,
                              "<?xml version=\"1.0\" encoding=\"UTF-8\"?><" + m_rootName + " version=\"" + m_xmlVersion
                                  + "\"></" + m_rootName + ">",
                              TIXML_ENCODING_UTF8);
}

TiXmlElement* XMLDocument::RootElement()
{
    return m_xmlDoc->RootElement();
}

bool XMLDocument::Open(const std::string& fileName)
{
    return LoadOrSayWhy(fileName, nullptr);
}

bool XMLDocument::Open(const std::string& fileName, LanguageFilePlaces& places)
{
    return LoadOrSayWhy(fileName, &places);
}

bool XMLDocument::LoadOrSayWhy(const std::string& fileName, LanguageFilePlaces* places)
{
    // A file too big for the memory left fails to open like any file that
    // cannot be read, and says so.
    try {
        return Load(fileName, places);
    } catch (const std::bad_alloc&) {
        m_openFailure = kNoMemoryToRead;
        return false;
    }
}

bool XMLDocument::Load(const std::string& fileName, LanguageFilePlaces* places)
{
    m_openFailure.clear();
    // Read as it is, a file torn by a save in place would pass for the
    // translator's work; where its old content is must be said instead.
    if (const std::optional<std::string> copy = InterruptedSaveCopy(fileName)) {
        m_openFailure = "A save of this file was interrupted, so it may be incomplete. Its old content is kept in "
                        + *copy
                        + ". Put that file in its place to get it back, or remove it to open the file as it is.";
        return false;
    }
    ReadError error;
    std::optional<LanguageFileContent> content = ReadLanguageFile(fileName, error, places);
    if (!content) {
        m_openFailure = error.Text();
        return false;
    }
    content->tree->SetValue(fileName);
    // Copied while the old tree lives: `fileName` may be its SaveTarget().
    std::string newFileName = fileName;
    std::unique_ptr<TiXmlDocument> oldTree = std::exchange(m_xmlDoc, std::move(content->tree));
    try {
        TreeReplaced();
    } catch (...) {
        m_xmlDoc = std::move(oldTree);
        throw;
    }
    m_fileName = std::move(newFileName);
    m_byteOrderMark = m_byteOrderMark || content->byteOrderMark;
    m_permissions = content->permissions;
    m_fileStamp = std::move(content->stamp);
    return true;
}

void XMLDocument::TakeOpenedFrom(XMLDocument& opened) noexcept
{
    m_xmlDoc.swap(opened.m_xmlDoc);
    m_fileName.swap(opened.m_fileName);
    m_byteOrderMark = m_byteOrderMark || opened.m_byteOrderMark;
    m_permissions = opened.m_permissions;
    std::swap(m_fileStamp, opened.m_fileStamp);
    m_openFailure.clear();
}

bool XMLDocument::Save()
{
    // A document never opened has nowhere to go.
    if (SaveTarget().empty()) {
        m_lastWrite = {FileReplacementResult::Outcome::Unchanged, "The document has no file to be saved to."};
        return false;
    }
    // What was written need not be read back to be told apart later.
    ContentHasher written;
    if (!Write(SaveTarget(), *m_xmlDoc, &written)) {
        // What a failed write in place left, old bytes put back or not, is
        // this save's doing, not another program's change.
        if (m_lastWrite.rewritten)
            AcceptSaveTargetAsIs();
        return false;
    }
    m_fileStamp = FileStamp::OfWritten(SaveTarget(), written);
    return true;
}

bool XMLDocument::Write(const std::string& fileName, const TiXmlDocument& tree, ContentHasher* written)
{
    try {
        m_lastWrite = WriteLanguageFile(fileName, tree, m_byteOrderMark,
                                        fileName == SaveTarget() ? m_permissions : std::nullopt, written);
        return m_lastWrite.HoldsNewBytes();
    } catch (const std::bad_alloc&) {
        m_lastWrite = {FileReplacementResult::Outcome::Unchanged, kNoMemoryToWrite};
        return false;
    }
}

bool XMLDocument::CreateFromTemplate(const std::string& fileName, const std::string& text, TiXmlEncoding encoding)
{
    try {
        const std::unique_ptr<TiXmlDocument> templateTree = ParseMarkup(text, encoding);
        return templateTree && Write(fileName, *templateTree) && Load(fileName);
    } catch (const std::bad_alloc&) {
        return false;
    }
}

} // namespace murmex
