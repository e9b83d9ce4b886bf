/*
 * Turns an ExchangeDocument into XLIFF and back. Writing takes two steps in order: XliffProblem
 * must have found nothing before WriteXliff runs, because the writing helpers decode each text
 * without checking it again. Reading is one forward pass over the XML tokens: Read finds the
 * units, ReadUnit and its helpers consume one element each up to its end tag, and complete units
 * are appended to the caller's document. The first failure sets m_failed, which ends the reader's
 * loops and keeps a second error from being added.
 */
#include "xlifffile.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include "itemid.h"
#include "textconversion.h"
#include "unicodetext.h"

namespace {

// Goes into the output only. The reader compares local names, so the namespace of a file it reads
// does not matter.
const QString kNamespace = QStringLiteral("urn:oasis:names:tc:xliff:document:1.2");

// XML 1.0 carries no other characters, not even as references.
bool IsXmlCharacter(char32_t c)
{
    // The gaps are the control characters other than tab, LF and CR below U+0020, the surrogates
    // U+D800 to U+DFFF, and U+FFFE and U+FFFF. A leading U+FEFF passes.
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD)
           || (c >= 0x10000 && c <= 0x10FFFF);
}

// Why `text` cannot go into XML, or nothing.
std::optional<QString> XmlProblem(const std::string& text)
{
    const std::optional<QString> unicode = UnicodeText(text);
    if (!unicode)
        return QStringLiteral("the text is not valid UTF-8, and XLIFF holds Unicode only");
    // Goes by code points, not UTF-16 units: a character above U+FFFF is a surrogate pair in the
    // QString, and each half would be refused on its own.
    for (const char32_t c : unicode->toUcs4()) {
        if (!IsXmlCharacter(c))
            return QStringLiteral("the text holds the character U+%1, which XML cannot carry; export to PO instead")
                .arg(QString::number(uint(c), 16).toUpper().rightJustified(4, QLatin1Char('0')));
    }
    return std::nullopt;
}

// Line breaks as references: a reader turns a literal CR LF into LF.
void WriteText(QXmlStreamWriter& writer, const QString& text)
{
    qsizetype from = 0;
    // For the four characters a, CR, LF, b the loop writes "a" and the reference, sets `from` to 2
    // and finds no further CR; the call after the loop then writes LF and "b".
    for (qsizetype at = text.indexOf(QLatin1Char('\r')); at >= 0; at = text.indexOf(QLatin1Char('\r'), from)) {
        writer.writeCharacters(text.mid(from, at - from));
        writer.writeEntityReference(QStringLiteral("#xD"));
        from = at + 1;
    }
    writer.writeCharacters(text.mid(from));
}

// The location as a context group, which CAT tools and xliff2po keep when
// they renumber the units.
void WriteLocation(QXmlStreamWriter& writer, const UnitLocation& location)
{
    writer.writeStartElement(QStringLiteral("context-group"));
    writer.writeAttribute(QStringLiteral("purpose"), QStringLiteral("location"));
    writer.writeStartElement(QStringLiteral("context"));
    writer.writeAttribute(QStringLiteral("context-type"), QStringLiteral("sourcefile"));
    writer.writeCharacters(location.file);
    writer.writeEndElement();
    if (location.line) {
        writer.writeStartElement(QStringLiteral("context"));
        writer.writeAttribute(QStringLiteral("context-type"), QStringLiteral("linenumber"));
        writer.writeCharacters(QString::number(location.line));
        writer.writeEndElement();
    }
    writer.writeEndElement();
}

void WriteUnit(QXmlStreamWriter& writer, const ExchangeUnit& unit)
{
    // The number goes into both id and resname, so resname still names the item after a tool has
    // renumbered the ids. A unit without an id is written as 0.
    const QString id = QString::number(unit.id.value_or(0));
    writer.writeStartElement(QStringLiteral("trans-unit"));
    writer.writeAttribute(QStringLiteral("id"), id);
    writer.writeAttribute(QStringLiteral("resname"), id);
    // Attributes must directly follow the start tag, so `approved` is written here too, before any
    // child. Qt knows this namespace by its fixed prefix and writes xml:space.
    writer.writeAttribute(QStringLiteral("http://www.w3.org/XML/1998/namespace"), QStringLiteral("space"),
                          QStringLiteral("preserve"));
    // What CAT tools take for a finished translation.
    if (!unit.target.empty())
        writer.writeAttribute(QStringLiteral("approved"), QStringLiteral("yes"));
    writer.writeStartElement(QStringLiteral("source"));
    // Dereferenced unchecked: the text must be well-formed UTF-8, which XliffProblem establishes
    // beforehand.
    WriteText(writer, *UnicodeText(unit.source));
    writer.writeEndElement();
    // An untranslated unit gets no target element, so reading it back sets neither `target` nor
    // `finished`. The state written here is one that IsFinalState accepts.
    if (!unit.target.empty()) {
        writer.writeStartElement(QStringLiteral("target"));
        writer.writeAttribute(QStringLiteral("state"), QStringLiteral("translated"));
        WriteText(writer, *UnicodeText(unit.target));
        writer.writeEndElement();
    }
    for (const UnitLocation& location : unit.locations)
        WriteLocation(writer, location);
    writer.writeEndElement();
}

// The target states that say the translation is done.
bool IsFinalState(QStringView state)
{
    // A target without a state attribute gives an empty view and counts as done;
    // "needs-translation" does not.
    return state.isEmpty() || state == QStringLiteral("translated") || state == QStringLiteral("signed-off")
           || state == QStringLiteral("final");
}

// Reads the units of one XLIFF stream.
class XliffReader {
public:
    XliffReader(const QByteArray& bytes, const QString& path, ExchangeDocument& document, QStringList& errors)
        : m_reader(bytes),
          m_path(path),
          m_document(document),
          m_errors(errors)
    {
    }

    bool Read()
    {
        bool sawXliff = false;
        // atEnd also turns true on a parse error, so malformed input leaves the loop and is
        // reported from hasError below.
        while (!m_failed && !m_reader.atEnd()) {
            if (m_reader.readNext() != QXmlStreamReader::StartElement)
                continue;
            // A view into the reader's own data, good only until it reads on: do not use it after
            // ReadUnit or skipCurrentElement.
            const QStringView name = m_reader.name();
            if (name == QStringLiteral("xliff")) {
                // po2xliff writes 1.1, which has the same units.
                const QStringView version = m_reader.attributes().value(QStringLiteral("version"));
                if (version != QStringLiteral("1.2") && version != QStringLiteral("1.1"))
                    return Fail(QStringLiteral("this is XLIFF %1; lngtool reads XLIFF 1.2 (and 1.1)")
                                    .arg(version.isEmpty() ? QStringLiteral("without a version") : version.toString()));
                sawXliff = true;
            } else if (name == QStringLiteral("file")) {
                // The first non-empty `original` names the document; the units of further file
                // elements join the same list.
                if (m_document.original.isEmpty())
                    m_document.original = m_reader.attributes().value(QStringLiteral("original")).toString();
            } else if (name == QStringLiteral("trans-unit")) {
                ReadUnit();
            } else if (name != QStringLiteral("body") && name != QStringLiteral("group")) {
                // Headers, notes and the like say nothing about the items.
                m_reader.skipCurrentElement();
            }
        }
        // ElementText reports a parse error itself, and the m_failed test keeps that one from
        // being listed twice.
        if (m_reader.hasError() && !m_failed)
            return Fail(m_reader.errorString());
        // Well-formed XML with another root, such as html, is skipped whole above without an error
        // and is caught here.
        if (!sawXliff && !m_failed)
            return Fail(QStringLiteral("not an XLIFF file"));
        return !m_failed;
    }

private:
    bool Fail(const QString& reason)
    {
        // The line is the one the reader has reached, which can lie below the start of the unit at
        // fault.
        m_errors.append(m_path + QLatin1Char(':') + QString::number(m_reader.lineNumber()) + QStringLiteral(": ")
                        + reason);
        m_failed = true;
        return false;
    }

    void ReadUnit()
    {
        ExchangeUnit unit;
        // Taken before the children are read, since lineNumber moves on with the reader.
        unit.line = int(m_reader.lineNumber());
        const QXmlStreamAttributes attributes = m_reader.attributes();
        // po2xliff's copy of the PO header is no item.
        if (attributes.value(QStringLiteral("restype")) == QStringLiteral("x-gettext-domain-header")) {
            m_reader.skipCurrentElement();
            return;
        }
        unit.id = PlainItemId(attributes.value(QStringLiteral("resname")).toUtf8().constData());
        unit.unitId = PlainItemId(attributes.value(QStringLiteral("id")).toUtf8().constData());
        // Stops at the unit's end tag, which works only while every branch consumes its child
        // through that child's end tag. A parse error between the children also ends the loop,
        // with m_failed still unset; Read reports it.
        while (!m_failed && m_reader.readNextStartElement()) {
            if (m_reader.name() == QStringLiteral("source")) {
                unit.source = ToUtf8(ElementText());
            } else if (m_reader.name() == QStringLiteral("target")) {
                // Must come before ElementText, which moves the reader off the start tag and its
                // attributes.
                unit.finished = IsFinalState(m_reader.attributes().value(QStringLiteral("state")));
                unit.target = ToUtf8(ElementText());
            } else if (m_reader.name() == QStringLiteral("context-group")
                       && m_reader.attributes().value(QStringLiteral("purpose")) == QStringLiteral("location")) {
                ReadLocation(unit);
            } else {
                // Skips the whole subtree, so a target inside an alt-trans proposal does not
                // replace the unit's own.
                m_reader.skipCurrentElement();
            }
        }
        // A unit that failed halfway is dropped, but those before it stay in the document even
        // though Read returns false.
        if (!m_failed)
            m_document.units.push_back(std::move(unit));
    }

    // "sourcefile" and "linenumber" contexts as "master.lng:12"; a source
    // file alone as it is.
    void ReadLocation(ExchangeUnit& unit)
    {
        QString file;
        int line = 0;
        while (!m_failed && m_reader.readNextStartElement()) {
            const QStringView type = m_reader.attributes().value(QStringLiteral("context-type"));
            if (m_reader.name() != QStringLiteral("context"))
                m_reader.skipCurrentElement();
            else if (type == QStringLiteral("sourcefile"))
                file = ElementText();
            else if (type == QStringLiteral("linenumber"))
                line = ElementText().toInt();
            else
                m_reader.skipCurrentElement();
        }
        // A line number without a source file gives no location. A number that does not parse
        // counts as 0, the same as none.
        if (!file.isEmpty())
            unit.locations.append({file, line});
    }

    // The element's text. Inline markup has no place in an item, and an
    // entity the reader cannot resolve (one an external DTD may declare)
    // would drop text.
    QString ElementText()
    {
        // One text can arrive as several Characters tokens, for example around a comment or a
        // CDATA section, so the pieces are appended.
        QString text;
        while (!m_failed) {
            switch (m_reader.readNext()) {
            case QXmlStreamReader::Characters:
                text += m_reader.text();
                break;
            case QXmlStreamReader::EntityReference:
                Fail(QStringLiteral("the entity \"&%1;\" is not declared in the file, so its text is unknown")
                         .arg(m_reader.name()));
                break;
            case QXmlStreamReader::StartElement:
                Fail(QStringLiteral("inline markup in a unit is not supported: <%1>").arg(m_reader.name()));
                break;
            // This end tag is the element's own, as a nested start tag would have failed already.
            case QXmlStreamReader::EndElement:
                if (text.contains(QChar(0)))
                    Fail(QStringLiteral("a text holds the character U+0000"));
                return text;
            case QXmlStreamReader::Invalid:
                Fail(m_reader.errorString());
                break;
            default:
                break;
            }
        }
        return {};
    }

    QXmlStreamReader m_reader;
    QString m_path;
    // Both references are the caller's objects and must outlive the reader.
    ExchangeDocument& m_document;
    QStringList& m_errors;
    // Set by Fail and never cleared, so a reader serves one stream only.
    bool m_failed = false;
};

} // namespace

bool ReadXliff(const QByteArray& bytes, const QString& path, ExchangeDocument& document, QStringList& errors)
{
    // Units are appended and an `original` already set is kept, so `document` should come in
    // empty.
    return XliffReader(bytes, path, document, errors).Read();
}

std::optional<QString> XliffProblem(const ExchangeDocument& document)
{
    for (const ExchangeUnit& unit : document.units) {
        // Goes through the units in order, source before target, and stops at the first bad text,
        // giving "item 7: " and the reason.
        for (const std::string* text : {&unit.source, &unit.target}) {
            if (const std::optional<QString> problem = XmlProblem(*text))
                return QStringLiteral("item %1: ").arg(unit.id.value_or(0)) + *problem;
        }
    }
    return std::nullopt;
}

bool WriteXliff(const ExchangeDocument& document, QIODevice& out)
{
    QXmlStreamWriter writer(&out);
    // Indents between elements only: text written inside source or target is followed directly by
    // the end tag and gains no white space.
    writer.setAutoFormatting(true);
    writer.writeStartDocument();
    // No element is open yet, so the declaration lands on the xliff start tag that comes next.
    writer.writeDefaultNamespace(kNamespace);
    writer.writeStartElement(QStringLiteral("xliff"));
    writer.writeAttribute(QStringLiteral("version"), QStringLiteral("1.2"));
    writer.writeStartElement(QStringLiteral("file"));
    writer.writeAttribute(QStringLiteral("original"), document.original);
    writer.writeAttribute(QStringLiteral("source-language"), document.sourceLanguage);
    if (!document.targetLanguage.isEmpty())
        writer.writeAttribute(QStringLiteral("target-language"), document.targetLanguage);
    writer.writeAttribute(QStringLiteral("datatype"), QStringLiteral("plaintext"));
    writer.writeStartElement(QStringLiteral("body"));
    for (const ExchangeUnit& unit : document.units)
        WriteUnit(writer, unit);
    // Closes body, file and xliff, which are all still open here.
    writer.writeEndDocument();
    return !writer.hasError();
}
