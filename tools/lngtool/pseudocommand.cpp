#include <QFile>
#include <QTemporaryDir>

#include "commandline.h"
#include "commands.h"
#include "exchangetext.h"
#include "fileidentity.h"
#include "languagefilewriter.h"
#include "pseudotext.h"
#include "regularfile.h"

namespace {

// Stores the pseudo-translation of each of the master's texts in
// `translation`, a translated language made as the editor makes a new one,
// so that each reads back as PseudoText made it. An empty text stays
// untranslated.
void StorePseudoTexts(const LanguageFile& master, XMLLanguages& translation)
{
    for (const int id : master.Ids()) {
        const PseudoText pseudo(ExchangedItemText(*master.Find(id)));
        if (!pseudo.Text().empty())
            translation.PutItem(id, StoredText(pseudo.Text()));
    }
    translation.SortById();
}

// Writes the document to `path` ("-": standard output) as the editor
// saves it; gives what went wrong, nothing when it was written.
std::optional<QString> WritePseudoTranslation(const XMLLanguages& translation, const QString& path)
{
    if (path != QLatin1String(kStandardStream)) {
        const FileReplacementResult written =
            WriteLanguageFile(QFile::encodeName(path).toStdString(), translation.Tree(), false, std::nullopt);
        return WriteTrouble(written.outcome, written.failure);
    }
    const std::string bytes = LanguageFileBytes(translation.Tree(), false);
    QFile out;
    if (!out.open(stdout, QIODevice::WriteOnly) || out.write(bytes.data(), qint64(bytes.size())) != qint64(bytes.size())
        || !out.flush())
        return QStringLiteral("cannot be written: ") + out.errorString();
    return std::nullopt;
}

} // namespace

int RunPseudo(const QStringList& arguments)
{
    const CommandForm form{
        .name = QStringLiteral("pseudo"),
        .operands = QStringLiteral("MASTER -o FILE"),
        .summary = QStringLiteral("Writes a pseudo-translation of MASTER, for trying a program's layout before real "
                                  "translations exist: each text with accented letters, about 35 % longer and in "
                                  "brackets, its placeholders, access keys, line breaks, markup and references "
                                  "as they are."),
        .options = {kOutputOption},
        .minimumOperands = 1,
        .maximumOperands = 1};
    QCommandLineParser parser;
    if (const std::optional<int> status = ParseCommandLine(parser, arguments, form))
        return *status;
    const QString masterPath = parser.positionalArguments().constFirst();
    const QString outputPath = parser.value(kOutputOption);
    if (!parser.isSet(kOutputOption))
        return CommandLineError(form, QStringLiteral("say where to write with -o FILE"));
    if (masterPath != QLatin1String(kStandardStream)
        && FileIdentity::SameFile(QFile::encodeName(masterPath).toStdString(),
                                  QFile::encodeName(outputPath).toStdString()))
        return CommandLineError(form, QStringLiteral("-o names the master itself, which would be overwritten"));

    const std::unique_ptr<LanguageFile> master = ReadOrReport(masterPath);
    if (!master)
        return kTrouble;
    // The document is made where it harms nothing and written in one piece.
    const QTemporaryDir scratch;
    XMLLanguages translation;
    if (!scratch.isValid()
        || !translation.CreateNew(QFile::encodeName(scratch.filePath(QStringLiteral("pseudo.lng"))).toStdString())) {
        Err() << "lngtool: " << outputPath << ": no scratch space to make the translation in\n" << Qt::flush;
        return kTrouble;
    }
    StorePseudoTexts(*master, translation);
    if (const std::optional<QString> trouble = WritePseudoTranslation(translation, outputPath)) {
        Err() << "lngtool: " << outputPath << ": " << *trouble << "\n" << Qt::flush;
        return kTrouble;
    }
    // What goes to standard output is the file itself.
    QTextStream& report = outputPath == QLatin1String(kStandardStream) ? Err() : Out();
    report << outputPath << ": " << master->Ids().size() << " items pseudo-translated\n" << Qt::flush;
    return kClean;
}
