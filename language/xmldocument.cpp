#include "xmldocument.h"

#include <utility>

#include "languagefilereader.h"
#include "languagefilewriter.h"
#include "markupparser.h"

namespace murmex {

XMLDocument::XMLDocument(std::string rootName, std::string xmlVersion)
    : m_xmlDoc(std::make_unique<TiXmlDocument>())
    , m_rootName(std::move(rootName))
    , m_xmlVersion(std::move(xmlVersion))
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
    // Taken before the read: a change made while it reads then shows as a
    // change, never as the file that was read.
    FileStamp stamp = FileStamp::Of(fileName);
    std::optional<LanguageFileContent> content = ReadLanguageFile(fileName);
    if (!content)
        return false;
    content->tree->SetValue(fileName);
    // Before the old tree goes: `fileName` may be its SaveTarget().
    m_fileName = fileName;
    m_xmlDoc = std::move(content->tree);
    m_byteOrderMark = m_byteOrderMark || content->byteOrderMark;
    m_fileStamp = std::move(stamp);
    TreeReplaced();
    return true;
}

bool XMLDocument::Save()
{
    // A document never opened has nowhere to go.
    if (SaveTarget().empty() || !WriteLanguageFile(SaveTarget(), *m_xmlDoc, m_byteOrderMark))
        return false;
    m_fileStamp = FileStamp::Of(SaveTarget());
    return true;
}

bool XMLDocument::CreateFromTemplate(const std::string& fileName, const std::string& text, TiXmlEncoding encoding)
{
    const std::unique_ptr<TiXmlDocument> templateTree = ParseMarkup(text, encoding);
    return templateTree && WriteLanguageFile(fileName, *templateTree, m_byteOrderMark) && Open(fileName);
}

} // namespace murmex
