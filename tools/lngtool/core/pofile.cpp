/*
 * Turns an exchange document into PO text, and PO text back into exchange units. On writing, the
 * header goes first and PoWriter appends units to a block that is sent to the device whenever it
 * is full. On reading, PoReader goes line by line and gathers comments and strings into one
 * pending entry, which becomes a unit once an empty line, the start of another entry or the end of
 * the file closes it. Both directions share one rule for line breaks: CR LF stands as "\n" unless
 * the entry carries the raw marker comment, which keeps its breaks as they are. Reading ends at
 * the first failure.
 */
#include "pofile.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <string_view>

#include "exchangetext.h"
#include "itemid.h"
#include "unicodetext.h"

namespace {

// A lone LF or CR, which the PO way of writing line breaks cannot tell from a CR LF.
bool HasRawLineBreak(std::string_view text)
{
    // Each byte looked for on its own: find() is memchr, where
    // find_first_of tests every byte against the set.
    for (std::size_t at = text.find('\n'); at != std::string_view::npos; at = text.find('\n', at + 1)) {
        // An LF at the very start has no CR before it either, so "\na" is raw while "a\r\nb" is
        // not.
        if (at == 0 || text[at - 1] != '\r')
            return true;
    }
    for (std::size_t at = text.find('\r'); at != std::string_view::npos; at = text.find('\r', at + 1)) {
        // A CR that ends the text is lone too.
        if (at + 1 == text.size() || text[at + 1] != '\n')
            return true;
    }
    return false;
}

// Writing ------------------------------------------------------------------

bool IsPlain(char c)
{
    // The cast makes bytes from 0x80 up plain, so UTF-8 letters go out unescaped; where char is
    // signed they would otherwise compare as below 0x20.
    return static_cast<unsigned char>(c) >= 0x20 && c != '\\' && c != '"';
}

// Copies each run of plain bytes in one append and then writes the byte that stopped it as an
// escape; the loop's own step passes over that byte.
void PutEscaped(std::string& out, std::string_view text)
{
    static constexpr char kOctal[] = "01234567";
    for (std::size_t at = 0; at < text.size(); ++at) {
        const std::size_t plain = at;
        while (at < text.size() && IsPlain(text[at]))
            ++at;
        out.append(text.data() + plain, at - plain);
        // The text ended in a plain run, so there is no byte left to escape.
        if (at == text.size())
            return;
        const char c = text[at];
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '"': out += "\\\""; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            // Three octal digits each time, so a digit that follows in the text is not taken into
            // the escape: byte 1 before "1" becomes \0011, which reads back as \001 and "1". Byte
            // 0x1B gives the digits 0, 3 and 3.
            if (static_cast<unsigned char>(c) < 0x20) {
                const auto byte = static_cast<unsigned char>(c);
                out += '\\';
                out += kOctal[byte >> 6];
                out += kOctal[(byte >> 3) & 7];
                out += kOctal[byte & 7];
            } else {
                out += c;
            }
        }
    }
}

// `keyword` and its string; a text of several lines as gettext writes it,
// a line of the file for each, after an empty first one.
void PutField(std::string& out, std::string_view keyword, std::string_view text)
{
    out += keyword;
    // A break that ends the text does not count: "one\n" stays on the keyword's line, "a\nb" is
    // split. The test for empty keeps size() - 1 from wrapping around.
    const std::size_t lastBreak = text.empty() ? std::string_view::npos : text.substr(0, text.size() - 1).find('\n');
    if (lastBreak == std::string_view::npos) {
        out += " \"";
        PutEscaped(out, text);
        out += "\"\n";
        return;
    }
    out += " \"\"\n";
    for (std::size_t from = 0; from < text.size();) {
        // Each piece keeps its LF. For "a\nbc" the pieces end at 2 and 4; the last has no LF, so
        // the minimum turns npos into the text's end.
        const std::size_t end = std::min(text.find('\n', from), text.size() - 1) + 1;
        out += '"';
        PutEscaped(out, text.substr(from, end - from));
        out += "\"\n";
        from = end;
    }
}

// The fields are separated by real LFs, which makes PutField write one quoted line for each.
// TakeHeader looks for the charset among them on reading.
std::string Header(const ExchangeDocument& document)
{
    QString language = document.targetLanguage;
    // gettext names languages "pt_BR".
    language.replace(QLatin1Char('-'), QLatin1Char('_'));
    return "Project-Id-Version: " + document.original.toStdString()
           + "\n"
             "PO-Revision-Date: "
           + document.revisionDate.toStdString()
           + "\n"
             "Last-Translator: \n"
             "Language-Team: \n"
             "Language: "
           + language.toStdString()
           + "\n"
             "MIME-Version: 1.0\n"
             "Content-Type: text/plain; charset=UTF-8\n"
             "Content-Transfer-Encoding: 8bit\n"
             "X-Generator: lngtool\n";
}

// Writes the units, keeping the bytes of the last location's file name,
// which every unit of an export shares.
class PoWriter {
public:
    // `out` must outlive the writer. It may be emptied between units, since nothing here remembers
    // a place in it.
    explicit PoWriter(std::string& out) : m_out(out) {}

    void PutUnit(const ExchangeUnit& unit)
    {
        // One raw text makes the whole entry raw, because the reader applies the marker to msgid
        // and msgstr alike.
        const bool raw = HasRawLineBreak(unit.source) || HasRawLineBreak(unit.target);
        m_out += '\n';
        if (raw) {
            m_out += "# ";
            m_out += kRawLineBreaks;
            m_out += '\n';
        }
        if (!unit.locations.isEmpty()) {
            m_out += "#:";
            for (const UnitLocation& location : unit.locations) {
                m_out += ' ';
                m_out += FileName(location.file);
                if (location.line)
                    PutNumber(':', location.line);
            }
            m_out += '\n';
        }
        // Only one format flag is written; printf wins where both are set.
        if (unit.printfFormat)
            m_out += "#, c-format\n";
        else if (unit.numberedFormat)
            m_out += "#, qt-format\n";
        if (unit.id) {
            m_out += "msgctxt \"";
            // The 0 asks for no character before the number.
            PutNumber(0, *unit.id);
            m_out += "\"\n";
        }
        PutText("msgid", unit.source, raw);
        PutText("msgstr", unit.target, raw);
    }

private:
    // Converts the name only when it differs from the last one. The reference holds until the next
    // call.
    const std::string& FileName(const QString& file)
    {
        if (file != m_file) {
            m_file = file;
            m_fileBytes = file.toStdString();
        }
        return m_fileBytes;
    }

    void PutNumber(char before, int number)
    {
        // Room for any 32-bit int: the longest, -2147483648, has 11 characters. to_chars adds no
        // terminator, so the length comes from `end`.
        char digits[16];
        const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
        if (before)
            m_out += before;
        m_out.append(digits, end - digits);
    }

    // A raw entry's line breaks as they are; otherwise CR LF as "\n".
    void PutText(std::string_view keyword, const std::string& text, bool raw)
    {
        // Without a CR there is nothing to convert, and the text is written without a copy.
        if (raw || text.find('\r') == std::string::npos)
            PutField(m_out, keyword, text);
        else
            PutField(m_out, keyword, WithLfBreaks(text));
    }

    std::string& m_out;
    QString m_file;
    std::string m_fileBytes;
};

// Reading ------------------------------------------------------------------

// Calls `take` with each word of `text` between white space and `separators`.
template <typename Take>
void ForEachWord(std::string_view text, std::string_view separators, Take take)
{
    // Separators next to each other give no empty words: "fuzzy, c-format" with "," gives "fuzzy"
    // and "c-format".
    const std::string delimiters = std::string(" \t") + std::string(separators);
    for (std::size_t at = text.find_first_not_of(delimiters); at != std::string_view::npos;) {
        // The last word has no delimiter after it; npos is cut to the text's end.
        const std::size_t end = std::min(text.find_first_of(delimiters, at), text.size());
        take(text.substr(at, end - at));
        at = text.find_first_not_of(delimiters, end);
    }
}

// The file and line of "master.lng:12"; a reference without a line number
// (xliff2po's bare unit id) as a name with line 0.
struct Reference {
    // A view into the text that was parsed, so it lives no longer than that text.
    std::string_view file;
    int line = 0;
};

Reference ReferenceOf(std::string_view reference)
{
    const std::size_t colon = reference.rfind(':');
    // At least one character must follow the colon, and digits only: toInt alone would also take a
    // sign.
    if (colon != std::string_view::npos && colon + 1 < reference.size()
        && reference.find_first_not_of("0123456789", colon + 1) == std::string_view::npos) {
        bool number = false;
        const int line = QByteArrayView(reference.substr(colon + 1)).toInt(&number);
        if (number && line > 0)
            return {reference.substr(0, colon), line};
    }
    return {reference, 0};
}

// Reads a PO file line by line into units, an entry at a time.
class PoReader {
public:
    // Keeps a view of `bytes` and references to `document` and `errors`; all three must outlive
    // the reader.
    PoReader(const QByteArray& bytes, const QString& path, ExchangeDocument& document, QStringList& errors)
        : m_text(bytes.constData(), std::size_t(bytes.size())),
          m_path(path),
          m_document(document),
          m_errors(errors)
    {
    }

    // False means that a failure was added to the errors; units taken before it stay in the
    // document.
    bool Read()
    {
        if (const std::size_t zero = m_text.find('\0'); zero != std::string_view::npos) {
            m_lineNumber = 1 + int(std::count(m_text.begin(), m_text.begin() + qsizetype(zero), '\n'));
            return Fail(QStringLiteral("the file holds a zero byte, which would cut the text"));
        }
        while (NextLine()) {
            // NextLine has trimmed the line, so one of blanks alone closes an entry as well.
            if (m_line.empty()) {
                if (!EndEntry())
                    return false;
            } else if (m_line[0] == '#') {
                if (!ReadComment())
                    return false;
            } else if (!ReadKeyword()) {
                return false;
            }
        }
        // The last entry need not be followed by an empty line.
        return EndEntry();
    }

private:
    // Which string the lines that start with '"' continue.
    enum class Field { None, Context, Id, Plural, String };

    // What has been read of the entry so far. The optionals tell a keyword not seen from one with
    // an empty string. Comments fill `fuzzy`, `raw` and `locations` before the first keyword sets
    // `started`.
    struct Entry {
        int line = 0;
        bool fuzzy = false;
        bool raw = false;
        QList<UnitLocation> locations;
        std::optional<std::string> context;
        std::optional<std::string> id;
        std::optional<std::string> string;
        bool plural = false;
        bool started = false;
    };

    // Gives the next line without its line end and without blanks around it, as a view into
    // m_text. A last line without an LF is still given, and an LF at the end of the file adds no
    // empty line after it.
    bool NextLine()
    {
        if (m_next >= m_text.size())
            return false;
        std::size_t end = m_text.find('\n', m_next);
        if (end == std::string_view::npos)
            end = m_text.size();
        m_line = m_text.substr(m_next, end - m_next);
        // The CR goes first; otherwise blanks before it would stay.
        if (m_line.ends_with('\r'))
            m_line.remove_suffix(1);
        while (!m_line.empty() && (m_line.back() == ' ' || m_line.back() == '\t'))
            m_line.remove_suffix(1);
        while (!m_line.empty() && (m_line.front() == ' ' || m_line.front() == '\t'))
            m_line.remove_prefix(1);
        // Past the end after a last line without an LF, which the test at the top allows for.
        m_next = end + 1;
        ++m_lineNumber;
        return true;
    }

    // Adds "path:line: reason" and returns false, so that a caller can return the call itself. The
    // line is m_lineNumber, which EndEntry changes for the time it checks an entry.
    bool Fail(const QString& reason)
    {
        m_errors.append(m_path + QLatin1Char(':') + QString::number(m_lineNumber) + QStringLiteral(": ") + reason);
        return false;
    }

    // Comments belong to the entry that follows them.
    bool ReadComment()
    {
        // A comment after msgstr belongs to the next entry. The finished one must be closed before
        // the comment is read, or a "#, fuzzy" here would mark the wrong unit.
        if (m_field == Field::String && !EndEntry())
            return false;
        // A bare "#" has no second character; it is read as a plain comment with an empty body.
        const std::string_view body = m_line.substr(m_line.size() > 1 ? 2 : 1);
        switch (m_line.size() > 1 ? m_line[1] : ' ') {
        case '~':
            // Entries gone from the template keep nothing that is not in the
            // translation already.
            return true;
        // Only "fuzzy" matters; format flags are passed over.
        case ',':
            ForEachWord(body, ",", [&](std::string_view flag) { m_entry.fuzzy = m_entry.fuzzy || flag == "fuzzy"; });
            return true;
        case ':':
            ForEachWord(body, "", [&](std::string_view reference) { m_entry.locations.append(Location(reference)); });
            return true;
        // The marker counts only when it is the whole comment, as PutUnit writes it.
        case ' ':
            m_entry.raw = m_entry.raw || body == kRawLineBreaks;
            return true;
        default:
            return true;
        }
    }

    // The location a reference names, its file's name shared with the
    // reference before when it is the same file, as in every unit of an export.
    UnitLocation Location(std::string_view reference)
    {
        const Reference named = ReferenceOf(reference);
        // The optional tells "no reference yet" from an empty name. The view points into m_text
        // and so stays good from one entry to the next.
        if (!m_lastFileBytes || named.file != *m_lastFileBytes) {
            m_lastFileBytes = named.file;
            m_lastFile = QString::fromUtf8(named.file);
        }
        return {m_lastFile, named.line};
    }

    bool ReadKeyword()
    {
        // A quoted line goes on with the string of the last keyword line, as m_field tells.
        if (m_line[0] == '"') {
            std::string* field = FieldText();
            if (!field)
                return Fail(QStringLiteral("a string that continues nothing"));
            return ReadString(m_line, *field);
        }
        const std::size_t space = m_line.find_first_of(" \t");
        const std::string_view keyword = m_line.substr(0, space);
        // A keyword alone on its line leaves this empty, which ReadString refuses.
        const std::string_view rest = space == std::string_view::npos ? std::string_view() : m_line.substr(space + 1);
        Field field;
        if (keyword == "msgctxt")
            field = Field::Context;
        else if (keyword == "msgid")
            field = Field::Id;
        else if (keyword == "msgid_plural")
            field = Field::Plural;
        else if (keyword == "msgstr" || keyword.starts_with("msgstr["))
            field = Field::String;
        else
            return Fail(QStringLiteral("\"%1\" is not a PO keyword").arg(QString::fromUtf8(keyword)));
        // A new entry may start without an empty line before it.
        if (field != Field::String && field != Field::Plural && m_field == Field::String && !EndEntry())
            return false;
        // The first keyword's line, not that of the comments above it, becomes the unit's line and
        // the one named in errors about the whole entry.
        if (!m_entry.started) {
            m_entry.started = true;
            m_entry.line = m_lineNumber;
        }
        // Plural strings are still checked for their syntax, but the text is dropped; TakeEntry
        // refuses the entry once it is complete, with its msgid in the message.
        if (field == Field::Plural || (keyword != "msgstr" && field == Field::String)) {
            m_entry.plural = true;
            m_field = Field::Plural;
            std::string ignored;
            return ReadString(rest, ignored);
        }
        std::optional<std::string>& slot =
            field == Field::Context ? m_entry.context : field == Field::Id ? m_entry.id : m_entry.string;
        if (slot)
            return Fail(QStringLiteral("%1 twice in one entry").arg(QString::fromUtf8(keyword)));
        // Enforces the order msgctxt, msgid, msgstr within an entry.
        if ((field == Field::Context && m_entry.id) || (field == Field::String && !m_entry.id))
            return Fail(QStringLiteral("%1 out of place").arg(QString::fromUtf8(keyword)));
        // The slot must hold a string before m_field names it, because FieldText dereferences it
        // for the lines that continue it.
        slot.emplace();
        m_field = field;
        return ReadString(rest, *slot);
    }

    // The string that a continued line is added to, or null when no keyword came before it in this
    // entry.
    std::string* FieldText()
    {
        switch (m_field) {
        case Field::Context: return &*m_entry.context;
        case Field::Id: return &*m_entry.id;
        case Field::String: return m_entry.plural ? &m_discarded : &*m_entry.string;
        case Field::Plural: return &m_discarded;
        case Field::None: return nullptr;
        }
        return nullptr;
    }

    // Appends the string `quoted` ("..." with C escapes) to `out`.
    bool ReadString(std::string_view quoted, std::string& out)
    {
        // The size test keeps a single quote character from counting as both the opening and the
        // closing one.
        if (quoted.size() < 2 || quoted.front() != '"' || quoted.back() != '"')
            return Fail(QStringLiteral("a string in double quotes was expected"));
        const std::string_view body = quoted.substr(1, quoted.size() - 2);
        for (std::size_t at = 0; at < body.size(); ++at) {
            const char c = body[at];
            if (c == '"')
                return Fail(QStringLiteral("a double quote inside a string must be written \\\""));
            // The byte at `at` is plain, so the run is never empty. Stepping back to end - 1 lets
            // the loop's ++at land on the backslash or quote that ended it.
            if (c != '\\') {
                // A plain loop: find_first_of tests each byte against the set.
                const auto plain = std::find_if(body.begin() + qsizetype(at), body.end(),
                                                [](char b) { return b == '\\' || b == '"'; });
                const std::size_t end = std::size_t(plain - body.begin());
                out.append(body.substr(at, end - at));
                at = end - 1;
                continue;
            }
            // From here `at` is on the character after the backslash.
            if (++at == body.size())
                return Fail(QStringLiteral("a string ends in a lone backslash"));
            // Wider than a byte, so that an escape that is too large can be seen and refused
            // below.
            int value = 0;
            switch (const char e = body[at]) {
            case 'n': value = '\n'; break;
            case 't': value = '\t'; break;
            case 'r': value = '\r'; break;
            case 'a': value = '\a'; break;
            case 'b': value = '\b'; break;
            case 'f': value = '\f'; break;
            case 'v': value = '\v'; break;
            case '\\': case '"': case '\'': case '?': value = e; break;
            case 'x': {
                const std::size_t from = at;
                // Takes as many hexadecimal digits as follow, but stops once the value passes
                // 0xFF, which keeps it from overflowing: \x41 is 4 * 16 + 1 = 65, "A", and \x100
                // reaches 256 and is refused.
                while (at + 1 < body.size() && std::isxdigit(static_cast<unsigned char>(body[at + 1])) && value <= 0xFF)
                    value = value * 16 + HexDigit(body[++at]);
                if (at == from)
                    return Fail(QStringLiteral("\\x without hexadecimal digits"));
                break;
            }
            default:
                if (e < '0' || e > '7')
                    return Fail(QStringLiteral("the escape \\%1 is not known").arg(QChar(e)));
                // One to three octal digits, starting with `e` itself: \101 is 65, "A", and \777
                // is 511, refused below.
                for (const std::size_t from = at; at < body.size() && at - from < 3 && body[at] >= '0' && body[at] <= '7';)
                    value = value * 8 + (body[at++] - '0');
                // The loop above stopped one past the last digit, and the outer loop steps on
                // again.
                --at;
            }
            // Catches \x00 and \000 as well as \0.
            if (value == 0)
                return Fail(QStringLiteral("the string holds a zero byte (\\0), which would cut the text"));
            if (value > 0xFF)
                return Fail(QStringLiteral("an escape names more than a byte"));
            // Bytes from 0x80 up may be parts of a UTF-8 letter, as in \xC3\xA9; TakeEntry checks
            // the whole string for that.
            out += char(value);
        }
        return true;
    }

    // For a character isxdigit has accepted. The 0x20 bit makes a letter lower case: "F" becomes
    // "f", which gives 15.
    static int HexDigit(char c) { return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10; }

    // Closes the pending entry and leaves an empty one in its place, so a second call in a row
    // does nothing. Comments that no keyword followed are dropped here.
    bool EndEntry()
    {
        Entry entry = std::move(m_entry);
        m_entry = Entry();
        m_field = Field::None;
        if (!entry.started)
            return true;
        // Failures in TakeEntry name the line the entry began on; the reading position is put back
        // afterwards.
        const int line = m_lineNumber;
        m_lineNumber = entry.line;
        const bool ok = TakeEntry(std::move(entry));
        m_lineNumber = line;
        return ok;
    }

    // Checks a complete entry and adds it to the document as a unit. Plural forms are tested
    // first, since such an entry often has no plain msgstr and would get the less telling message
    // below.
    bool TakeEntry(Entry entry)
    {
        if (entry.plural)
            return Fail(QStringLiteral("the entry \"%1\" has plural forms, which a language file cannot hold")
                            .arg(QString::fromStdString(entry.id.value_or(std::string()))));
        if (!entry.id || !entry.string)
            return Fail(QStringLiteral("the entry lacks its msgid or msgstr"));
        // Checked on the finished strings, because escapes can build bytes that are not UTF-8 too.
        if (!IsUnicodeText(*entry.id) || !IsUnicodeText(*entry.string)
            || (entry.context && !IsUnicodeText(*entry.context)))
            return Fail(QStringLiteral("the entry is not valid UTF-8"));
        // An empty msgid is the header only without a msgctxt; with one it is an ordinary unit. A
        // fuzzy flag on the header has no effect.
        if (!entry.context && entry.id->empty())
            return TakeHeader(*entry.string);
        ExchangeUnit unit;
        unit.line = entry.line;
        // ReadString lets no zero byte in, so c_str() gives the whole context.
        if (entry.context)
            unit.id = PlainItemId(entry.context->c_str());
        unit.locations = std::move(entry.locations);
        // The flag alone decides: an empty msgstr without it is finished too.
        unit.finished = !entry.fuzzy;
        unit.source = entry.raw ? std::move(*entry.id) : WithCrLfBreaks(std::move(*entry.id));
        unit.target = entry.raw ? std::move(*entry.string) : WithCrLfBreaks(std::move(*entry.string));
        m_document.units.push_back(std::move(unit));
        return true;
    }

    bool TakeHeader(const std::string& header)
    {
        // Lower case, so that the names below match however the file spells them.
        const QString text = QString::fromStdString(header).toLower();
        const qsizetype at = text.indexOf(QStringLiteral("charset="));
        if (at < 0)
            return true;
        // Skips the 8 characters of "charset=" and takes the rest of that header line: "UTF-8"
        // gives "utf-8".
        const QString charset = text.mid(at + 8).section(QLatin1Char('\n'), 0, 0).trimmed();
        // ASCII is part of UTF-8, and "charset" is the placeholder that gettext's templates leave
        // in "charset=CHARSET".
        if (charset == QStringLiteral("utf-8") || charset == QStringLiteral("utf8") || charset == QStringLiteral("ascii")
            || charset == QStringLiteral("us-ascii") || charset == QStringLiteral("charset"))
            return true;
        return Fail(QStringLiteral("the file is not in UTF-8; convert it with \"msgconv --to-code=UTF-8\" first"));
    }

    std::string_view m_text;
    std::size_t m_next = 0;
    std::string_view m_line;
    int m_lineNumber = 0;
    QString m_path;
    ExchangeDocument& m_document;
    QStringList& m_errors;
    Entry m_entry;
    Field m_field = Field::None;
    // Takes the continued strings of plural entries, whose text is not used.
    std::string m_discarded;
    std::optional<std::string_view> m_lastFileBytes;
    QString m_lastFile;
};

} // namespace

// Adds units to those `document` already holds. On failure it returns false with one more error,
// and the units read until then remain.
bool ReadPo(const QByteArray& bytes, const QString& path, ExchangeDocument& document, QStringList& errors)
{
    return PoReader(bytes, path, document, errors).Read();
}

// Names the first unit whose text cannot go into a PO file, with 0 for a unit without an id.
// WritePo makes no such check itself.
std::optional<QString> PoProblem(const ExchangeDocument& document)
{
    for (const ExchangeUnit& unit : document.units) {
        if (!IsUnicodeText(unit.source) || !IsUnicodeText(unit.target))
            return QStringLiteral("item %1: the text is not valid UTF-8, and a PO file holds UTF-8 only")
                .arg(unit.id.value_or(0));
    }
    return std::nullopt;
}

bool WritePo(const ExchangeDocument& document, QIODevice& out)
{
    // The file goes out a block at a time instead of whole: at a million
    // items it is a few hundred MB.
    // A std::string, whose appends of a few bytes are a fraction of QByteArray's.
    constexpr std::size_t kBlock = 1 << 20;
    std::string block;
    // A quarter more than a block, since the size is tested only after a whole unit has been
    // appended and may run past it.
    block.reserve(kBlock + (kBlock >> 2));
    const auto sent = [&] {
        // A partial write counts as a failure.
        const bool written = out.write(block.data(), qint64(block.size())) == qint64(block.size());
        block.clear();
        return written;
    };
    // An empty msgid without msgctxt is what TakeEntry knows the header by. The empty line after
    // it comes from the first unit, which starts with one.
    PutField(block, "msgid", "");
    PutField(block, "msgstr", Header(document));
    PoWriter writer(block);
    for (const ExchangeUnit& unit : document.units) {
        writer.PutUnit(unit);
        // False leaves in `out` whatever was written before.
        if (block.size() >= kBlock && !sent())
            return false;
    }
    // Sends what is left since the last full block.
    return sent();
}
