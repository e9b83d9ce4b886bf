/*
 * Converts between an ExchangeDocument and XLIFF bytes. Writing first checks that XML can carry
 * each text and only then builds the document, unit by unit. Reading pulls tokens from one stream
 * reader that the nested steps share, so each step has to consume exactly the element it was
 * called on. The first failure is recorded once and ends the reading.
 */
#include "xlifffile.h"

#include <set>

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include "itemid.h"
#include "textconversion.h"
#include "unicodetext.h"

namespace {

const QString kNamespace = QStringLiteral("urn:oasis:names:tc:xliff:document:1.2");

// XML 1.0 carries no other characters, not even as references.
bool IsXmlCharacter(char32_t c)
{
    // The gaps in the ranges are the other control characters, the surrogates D800 to DFFF, and
    // FFFE and FFFF.
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD)
           || (c >= 0x10000 && c <= 0x10FFFF);
}

// Why `text` cannot go into XML, or nothing.
std::optional<QString> XmlProblem(const std::string& text)
{
    const std::optional<QString> unicode = UnicodeText(text);
    if (!unicode)
        return QStringLiteral("the text is not valid UTF-8, and XLIFF holds Unicode only");
    // UCS-4 joins surrogate pairs; tested as UTF-16, each half of a character above U+FFFF would
    // be refused.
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
    // For "a", CR, LF, "b" the loop writes "a" and the reference and sets `from` to 2; the call
    // after it writes LF and "b". A text without CR goes out whole in that last call.
    qsizetype from = 0;
    for (qsizetype at = text.indexOf(QLatin1Char('\r')); at >= 0; at = text.indexOf(QLatin1Char('\r'), from)) {
        writer.writeCharacters(text.mid(from, at - from));
        writer.writeEntityReference(QStringLiteral("#xD"));
        from = at + 1;
    }
    writer.writeCharacters(text.mid(from));
}

// Needs texts that have passed XmlProblem(), since it dereferences UnicodeText() unchecked.
void WriteUnit(QXmlStreamWriter& writer, const ExchangeUnit& unit)
{
    writer.writeStartElement(QStringLiteral("trans-unit"));
    writer.writeAttribute(QStringLiteral("id"), QString::number(unit.id));
    // The writer knows this namespace as the prefix "xml", so the attribute comes out as xml:space
    // without a declaration.
    writer.writeAttribute(QStringLiteral("http://www.w3.org/XML/1998/namespace"), QStringLiteral("space"),
                          QStringLiteral("preserve"));
    // What CAT tools take for a finished translation.
    if (!unit.target.empty())
        writer.writeAttribute(QStringLiteral("approved"), QStringLiteral("yes"));
    writer.writeStartElement(QStringLiteral("source"));
    WriteText(writer, *UnicodeText(unit.source));
    writer.writeEndElement();
    // An empty target gets no element at all, so a tool sees the unit as not translated yet.
    if (!unit.target.empty()) {
        writer.writeStartElement(QStringLiteral("target"));
        writer.writeAttribute(QStringLiteral("state"), QStringLiteral("translated"));
        WriteText(writer, *UnicodeText(unit.target));
        writer.writeEndElement();
    }
    writer.writeEndElement();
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

    // Goes down into xliff, file, body and group simply by reading on, and skips other elements
    // whole, so that a trans-unit inside them is not taken for an item.
    bool Read()
    {
        bool sawXliff = false;
        while (!m_failed && !m_reader.atEnd()) {
            if (m_reader.readNext() != QXmlStreamReader::StartElement)
                continue;
            const QStringView name = m_reader.name();
            if (name == QStringLiteral("xliff")) {
                sawXliff = true;
            } else if (name == QStringLiteral("file")) {
                // With several file elements the first name that is not empty stays, while the
                // units of them all go into one list.
                if (m_document.original.isEmpty())
                    m_document.original = m_reader.attributes().value(QStringLiteral("original")).toString();
            } else if (name == QStringLiteral("trans-unit")) {
                ReadUnit();
            } else if (name != QStringLiteral("body") && name != QStringLiteral("group")) {
                // Headers, notes and the like say nothing about the items.
                m_reader.skipCurrentElement();
            }
        }
        // A failure already recorded by Fail() must not be reported a second time here.
        if (m_reader.hasError() && !m_failed)
            return Fail(m_reader.errorString());
        if (!sawXliff && !m_failed)
            return Fail(QStringLiteral("not an XLIFF file"));
        return !m_failed;
    }

private:
    // Gives the line the reader has reached and sets the flag that stops both reading loops.
    // Returns false so that Read() can pass it straight on.
    bool Fail(const QString& reason)
    {
        m_errors.append(m_path + QLatin1Char(':') + QString::number(m_reader.lineNumber()) + QStringLiteral(": ")
                        + reason);
        m_failed = true;
        return false;
    }

    void ReadUnit()
    {
        ExchangeUnit unit;
        // Taken before the children are read, while the reader still stands at the unit's start
        // tag; import warnings point to this line.
        unit.line = int(m_reader.lineNumber());
        const QString idText = m_reader.attributes().value(QStringLiteral("id")).toString();
        // The temporary byte array lives until the end of this statement, long enough for the
        // call.
        const std::optional<int> id = PlainItemId(idText.toUtf8().constData());
        if (!id) {
            Fail(QStringLiteral("the unit id \"%1\" is not an item id in plain decimal form").arg(idText));
            return;
        }
        // The set spans the whole stream, so an id repeated in another file element is refused as
        // well.
        if (!m_ids.insert(*id).second) {
            Fail(QStringLiteral("item %1 is there twice").arg(*id));
            return;
        }
        unit.id = *id;
        // Ends at the unit's own end tag, provided each branch reads its child element to the end.
        while (!m_failed && m_reader.readNextStartElement()) {
            if (m_reader.name() == QStringLiteral("source")) {
                unit.source = ToUtf8(ElementText());
            } else if (m_reader.name() == QStringLiteral("target")) {
                const QStringView state = m_reader.attributes().value(QStringLiteral("state"));
                // Only these two states hold a target back; one with no state, or with any other,
                // counts as finished. The attribute must be read before ElementText() moves the
                // reader on.
                unit.finished = state != QStringLiteral("new") && state != QStringLiteral("needs-translation");
                unit.target = ToUtf8(ElementText());
            } else {
                m_reader.skipCurrentElement();
            }
        }
        // A unit that failed halfway through its texts is not handed on.
        if (!m_failed)
            m_document.units.push_back(std::move(unit));
    }

    // The element's text; inline markup has no place in an item.
    QString ElementText()
    {
        // A child element makes the reader raise an error instead of dropping the markup or
        // merging its text.
        const QString text = m_reader.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
        if (m_reader.hasError()) {
            Fail(QStringLiteral("inline markup in a unit is not supported: ") + m_reader.errorString());
            return {};
        }
        if (text.contains(QChar(0)))
            Fail(QStringLiteral("a text holds the character U+0000"));
        return text;
    }

    QXmlStreamReader m_reader;
    QString m_path;
    ExchangeDocument& m_document;
    QStringList& m_errors;
    std::set<int> m_ids;
    bool m_failed = false;
};

} // namespace

// On failure the document may already hold some units, so use it only when this returns true.
bool ReadXliff(const QByteArray& bytes, const QString& path, ExchangeDocument& document, QStringList& errors)
{
    return XliffReader(bytes, path, document, errors).Read();
}

bool XliffBytes(const ExchangeDocument& document, QByteArray& bytes, QString& error)
{
    // Every text is checked before the writer exists, so a refused document leaves `bytes`
    // untouched, and WriteUnit() can rely on valid UTF-8.
    for (const ExchangeUnit& unit : document.units) {
        for (const std::string* text : {&unit.source, &unit.target}) {
            if (const std::optional<QString> problem = XmlProblem(*text)) {
                error = QStringLiteral("item %1: ").arg(unit.id) + *problem;
                return false;
            }
        }
    }
    QXmlStreamWriter writer(&bytes);
    writer.setAutoFormatting(true);
    writer.writeStartDocument();
    // Declared before any element is open, the namespace lands on the xliff element that follows.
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
    // Also closes body, file and xliff, which are still open here.
    writer.writeEndDocument();
    return !writer.hasError();
}
