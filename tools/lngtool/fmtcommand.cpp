
/*
 * Brings each named language file into the canonical byte form, or with --check only reports those
 * that differ. Each path is read, its canonical bytes are compared with the bytes it holds, and a
 * difference leads either to a line on standard output or to a sorted save. One exit status is
 * carried through the loop, so a file that fails does not keep the later ones from being handled.
 */
#include "commandline.h"
#include "commands.h"
#include "languagefile.h"
#include "regularfile.h"

namespace {

// Saves the file sorted through the editor's own save: the same document
// operations, the same safe replacement of the file. Gives what went wrong
// and what the file holds now; nothing when it was written.
std::optional<QString> SaveCanonical(LanguageFile& file)
{
    // Reached only when the bytes differ, so standard input that is already canonical passes
    // without this message even when --check is not given.
    if (file.Path() == QLatin1String(kStandardStream))
        return QStringLiteral("standard input cannot be rewritten; --check tells whether it is canonical");
    const XMLLanguages& document = file.SaveSorted();
    return WriteTrouble(document.WriteOutcome(), document.WriteFailure());
}

} // namespace

int RunFmt(const QStringList& arguments)
{
    const QCommandLineOption check(QStringLiteral("check"),
                                   QStringLiteral("Change nothing; list the files that are not in the canonical "
                                                  "form and end with status 1 if there are any."));
    const CommandForm form{.name = QStringLiteral("fmt"),
                           .operands = QStringLiteral("FILE..."),
                           .summary = QStringLiteral("Rewrites language files in the canonical form: sorted by id, written as "
                                          "the editor saves them."),
                           .options = {check},
                           .minimumOperands = 1,
                           .maximumOperands = CommandForm::kAnyNumber};
    QCommandLineParser parser;
    if (const std::optional<int> status = ParseCommandLine(parser, arguments, form))
        return *status;

    int status = kClean;
    for (const QString& path : parser.positionalArguments()) {
        const std::unique_ptr<LanguageFile> file = ReadOrReport(path);
        if (!file) {
            status = kTrouble;
            continue;
        }
        const std::optional<QByteArray> canonical = file->CanonicalBytes();
        if (!canonical) {
            Err() << "lngtool: " << path << ": no scratch space to write its canonical form in\n" << Qt::flush;
            status = kTrouble;
            continue;
        }
        // An already canonical file is never written to, so a second run over the same files
        // leaves them untouched.
        if (*canonical == file->Bytes())
            continue;
        if (parser.isSet(check)) {
            Out() << path << "\n" << Qt::flush;
            // The maximum keeps a higher status set by an earlier file from being lowered to
            // kFindings.
            status = std::max(status, int(kFindings));
        } else if (const std::optional<QString> trouble = SaveCanonical(*file)) {
            Err() << "lngtool: " << path << ": " << *trouble << "\n" << Qt::flush;
            status = kTrouble;
        }
    }
    return status;
}
