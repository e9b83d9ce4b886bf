/*
 * Turns an ExchangeDocument into PO bytes and back through gettext's library. Each library call
 * that can report problems runs inside WithGettext, which points the one global session at the
 * caller's list and is the place a fatal report jumps back to. Reading parses the file first and
 * then walks its entries, stopping at the first that no language file could hold. Writing builds
 * the entries in memory, has the library write them to a scratch file and reads that back.
 */
#include "pofile.h"

#include <csetjmp>
#include <cstdlib>
#include <set>

#include <QFile>
#include <QTemporaryDir>

#include <gettext-po.h>

#include "itemid.h"
#include "textconversion.h"
#include "unicodetext.h"

namespace {

// gettext's library reports through callbacks without user data, and a
// fatal one must not return: the session below catches it with longjmp.
struct GettextSession {
    // Belongs to the caller of WithGettext.
    QStringList* problems = nullptr;
    // Set between setjmp and a longjmp back to it, so volatile.
    volatile bool failed = false;
    // Good only while the WithGettext call that filled it is still running; a jump after that is
    // undefined.
    std::jmp_buf fatal;
};
// The callbacks find their session here, so two WithGettext calls must not overlap, whether nested
// or on two threads.
GettextSession* g_session = nullptr;

void RecordProblem(int severity, const char* filename, std::size_t lineno, const char* text)
{
    QString where = filename ? QFile::decodeName(filename) : QString();
    // The library passes -1 as the line number when it knows none. A report then reads "de.po:
    // text" instead of "de.po:12: text".
    if (filename && lineno != std::size_t(-1))
        where += QLatin1Char(':') + QString::number(lineno);
    g_session->problems->append((where.isEmpty() ? QString() : where + QStringLiteral(": "))
                                + QString::fromUtf8(text).trimmed());
    // Warnings are listed but do not make the call fail.
    if (severity >= PO_SEVERITY_ERROR)
        g_session->failed = true;
}

// Records first, so that nothing with a destructor is left when it jumps.
void NoteProblem(int severity, const char* filename, std::size_t lineno, const char* text)
{
    RecordProblem(severity, filename, lineno, text);
    // RecordProblem has set `failed` by now, as fatal ranks above error, so WithGettext returns
    // false after the jump.
    if (severity == PO_SEVERITY_FATAL_ERROR)
        std::longjmp(g_session->fatal, 1);
}

void OnProblem(int severity, po_message_t, const char* filename, std::size_t lineno, std::size_t, int, const char* text)
{
    NoteProblem(severity, filename, lineno, text);
}

void OnTwoProblems(int severity, po_message_t, const char* filename1, std::size_t lineno1, std::size_t, int,
                   const char* text1, po_message_t, const char* filename2, std::size_t lineno2, std::size_t, int,
                   const char* text2)
{
    // The first half goes in as a warning whatever the severity. With a fatal severity it would
    // jump at once, and the second half would be lost.
    NoteProblem(PO_SEVERITY_WARNING, filename1, lineno1, text1);
    NoteProblem(severity, filename2, lineno2, text2);
}

const po_xerror_handler kHandler{OnProblem, OnTwoProblems};

// Runs `call` with gettext's reports going to `problems`; false when one of
// them was an error.
template <typename Call>
bool WithGettext(QStringList& problems, Call call)
{
    GettextSession session;
    session.problems = &problems;
    g_session = &session;
    // Nothing with a destructor lives between here and the jump.
    if (setjmp(session.fatal) == 0)
        call();
    // Reached both when `call` returns and after a jump, so no pointer to the dead session is left
    // behind.
    g_session = nullptr;
    return !session.failed;
}

QString Str(const char* text)
{
    return QString::fromUtf8(text);
}

// A header that names no charset passes.
bool HeaderSaysUtf8(const char* header)
{
    char* contentType = po_header_field(header, "Content-Type");
    if (!contentType)
        return true;
    // The library hands over an allocated string, which has to be freed here once it is copied.
    const QString value = Str(contentType).toLower();
    std::free(contentType);
    const qsizetype at = value.indexOf(QStringLiteral("charset="));
    if (at < 0)
        return true;
    // Skips the 8 characters of "charset=". In "text/plain; charset=utf-8" that stands at 12, so
    // the value starts at 20 and is "utf-8".
    const QString charset = value.mid(at + 8).trimmed();
    // ASCII is a subset of UTF-8, and "charset" is the lower-cased placeholder of a template whose
    // header was never filled in.
    return charset == QStringLiteral("utf-8") || charset == QStringLiteral("utf8") || charset == QStringLiteral("ascii")
           || charset == QStringLiteral("us-ascii") || charset == QStringLiteral("charset");
}

// One entry of a read PO file into `document`; false with the reason.
bool ReadEntry(po_message_t message, const QString& path, ExchangeDocument& document, std::set<int>& ids,
               QStringList& errors)
{
    const char* context = po_message_msgctxt(message);
    const QString where = path + QStringLiteral(": ");
    if (po_message_msgid_plural(message)) {
        errors.append(where
                      + QStringLiteral("the entry \"%1\" has plural forms, which a language file cannot hold")
                            .arg(Str(po_message_msgid(message))));
        return false;
    }
    if (!context) {
        errors.append(where
                      + QStringLiteral("the entry \"%1\" has no msgctxt, which must hold the item id")
                            .arg(Str(po_message_msgid(message))));
        return false;
    }
    // The id must be in plain form, since it is what ties the entry to an item.
    const std::optional<int> id = PlainItemId(context);
    if (!id) {
        errors.append(where
                      + QStringLiteral("the msgctxt \"%1\" is not an item id in plain decimal form").arg(Str(context)));
        return false;
    }
    // `ids` spans the whole file, so a second entry for an id is refused even when its texts are
    // the same.
    if (!ids.insert(*id).second) {
        errors.append(where + QStringLiteral("item %1 is there twice").arg(*id));
        return false;
    }
    ExchangeUnit unit;
    unit.id = *id;
    unit.source = po_message_msgid(message);
    unit.target = po_message_msgstr(message);
    // A fuzzy entry keeps its msgstr but counts as unfinished.
    unit.finished = !po_message_is_fuzzy(message);
    if (!UnicodeText(unit.target)) {
        errors.append(where + QStringLiteral("item %1: the msgstr is not valid UTF-8").arg(*id));
        return false;
    }
    document.units.push_back(std::move(unit));
    return true;
}

bool ReadEntries(po_file_t file, const QString& path, ExchangeDocument& document, QStringList& errors)
{
    po_message_iterator_t iterator = po_message_iterator(file, nullptr);
    std::set<int> ids;
    bool ok = true;
    while (po_message_t message = po_next_message(iterator)) {
        // Entries gone from the template keep nothing that is not in the
        // translation already.
        if (po_message_is_obsolete(message))
            continue;
        // The header is the entry with neither msgctxt nor msgid. An item whose master text is
        // empty has a msgctxt and goes on to ReadEntry.
        if (!po_message_msgctxt(message) && !*po_message_msgid(message)) {
            if (!HeaderSaysUtf8(po_message_msgstr(message))) {
                errors.append(path
                              + QStringLiteral(": the file is not in UTF-8; convert it with "
                                               "\"msgconv --to-code=UTF-8\" first"));
                ok = false;
                // Leaves the loop rather than the function, so that the iterator is still freed.
                break;
            }
            continue;
        }
        // The assignment is meant: the first bad entry ends the walk with `ok` false. Units read
        // before it stay in `document`, so a caller must not use that after a failure.
        if (!(ok = ReadEntry(message, path, document, ids, errors)))
            break;
    }
    po_message_iterator_free(iterator);
    return ok;
}

std::string Header(const ExchangeDocument& document)
{
    // Each field must end in a line break, as the library looks fields up line by line.
    std::string header = "Project-Id-Version: " + document.original.toStdString() + "\n";
    if (!document.targetLanguage.isEmpty())
        header += "Language: " + document.targetLanguage.toStdString() + "\n";
    return header
           + "MIME-Version: 1.0\n"
             "Content-Type: text/plain; charset=UTF-8\n"
             "Content-Transfer-Encoding: 8bit\n"
             "X-Generator: lngtool\n";
}

// A null `context` gives an entry without msgctxt, which only the header uses.
po_message_t Message(const char* context, const std::string& source, const std::string& target)
{
    po_message_t message = po_message_create();
    po_message_set_msgctxt(message, context);
    po_message_set_msgid(message, source.c_str());
    po_message_set_msgstr(message, target.c_str());
    return message;
}

} // namespace

bool ReadPoFile(const QString& path, ExchangeDocument& document, QStringList& errors)
{
    // Held in a variable outside the call, since the library reads the pointer while it runs and a
    // jump must not skip a destructor.
    const QByteArray name = QFile::encodeName(path);
    po_file_t file = nullptr;
    const bool read = WithGettext(errors, [&] { file = po_file_read(name.constData(), &kHandler); });
    // After a fatal report the assignment never took place and `file` is still null. The reports
    // are then in `errors` already; only a silent failure needs a reason added.
    if (!file) {
        if (read)
            errors.append(path + QStringLiteral(": cannot be read"));
        return false;
    }
    // A file that came back along with an error is not walked, but it still has to be freed below.
    const bool ok = read && ReadEntries(file, path, document, errors);
    po_file_free(file);
    return ok;
}

bool PoFileBytes(const ExchangeDocument& document, QByteArray& bytes, QString& error)
{
    // Checked before the library creates anything, so the early return has nothing to free.
    for (const ExchangeUnit& unit : document.units) {
        if (!UnicodeText(unit.source) || !UnicodeText(unit.target)) {
            error = QStringLiteral("item %1: the text is not valid UTF-8, and a PO file holds UTF-8 only").arg(unit.id);
            return false;
        }
    }
    po_file_t file = po_file_create();
    po_message_iterator_t iterator = po_message_iterator(file, nullptr);
    // With no msgctxt and an empty msgid this is the entry that ReadEntries takes for the header.
    po_message_insert(iterator, Message(nullptr, "", Header(document)));
    for (const ExchangeUnit& unit : document.units)
        po_message_insert(iterator, Message(IntToString(unit.id).c_str(), unit.source, unit.target));
    po_message_iterator_free(iterator);

    // The library writes only to a named file.
    QTemporaryDir scratch;
    const QByteArray name = QFile::encodeName(scratch.filePath(QStringLiteral("out.po")));
    QStringList problems;
    const bool written =
        scratch.isValid() && WithGettext(problems, [&] { po_file_write(file, name.constData(), &kHandler); });
    po_file_free(file);
    QFile result(QFile::decodeName(name));
    // `problems` stays empty when there was no scratch folder or the result could not be opened.
    if (!written || !result.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("the PO file cannot be written: ") + problems.join(QStringLiteral("; "));
        return false;
    }
    bytes = result.readAll();
    return true;
}
