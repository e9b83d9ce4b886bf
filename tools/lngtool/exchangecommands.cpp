#include <algorithm>
#include <functional>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "commandline.h"
#include "commands.h"
#include "exchangefile.h"
#include "exchangetext.h"
#include "languagefilewriter.h"
#include "languagetag.h"
#include "readahead.h"
#include "regularfile.h"
#include "translationexchange.h"

namespace {

// One file an export or import reads and the file it writes from it.
struct ExchangeJob {
    QString input;
    QString output;
};

// What export and import share: the master, the format named on the command
// line, and the files to work through, with the language file of each read
// ahead beside the work on the one before.
struct ExchangeCall {
    std::unique_ptr<LanguageFile> master;
    std::optional<ExchangeFormat> format;
    std::vector<ExchangeJob> jobs;
    std::unique_ptr<ReadAhead> languageFiles;
};

const QCommandLineOption kOutputFolder({QStringLiteral("O"), QStringLiteral("output-directory")},
                                       QStringLiteral("The folder to write a file into for each one read."),
                                       QStringLiteral("DIR"));
const QCommandLineOption kFormat(QStringLiteral("format"),
                                 QStringLiteral("po or xliff, for a name that does not say it (\"-\", -O)."),
                                 QStringLiteral("FORMAT"));

// Names the file an input becomes in the folder of -O.
using OutputName = std::function<QString(const QString& input, std::optional<ExchangeFormat> format)>;
// The language file a job reads: the translation an export writes out, the
// translation an import writes into.
using LanguageFileOf = std::function<QString(const ExchangeJob& job)>;

// Parses the shared command line, reads the master and pairs each file named
// after it with the file it becomes. Gives nothing when the command should go on.
std::optional<int> PrepareExchange(const QStringList& arguments, CommandForm form, QCommandLineParser& parser,
                                   const OutputName& outputName, const LanguageFileOf& languageFileOf,
                                   ExchangeCall& call)
{
    form.options.append({kOutputOption, kOutputFolder, kFormat});
    if (const std::optional<int> status = ParseCommandLine(parser, arguments, form))
        return status;
    const auto refuse = [&](const QString& why) { return CommandLineError(form, why); };
    if (parser.isSet(kFormat)) {
        const QString format = parser.value(kFormat);
        if (format == QStringLiteral("po"))
            call.format = ExchangeFormat::Po;
        else if (format == QStringLiteral("xliff"))
            call.format = ExchangeFormat::Xliff;
        else
            return refuse(QStringLiteral("--format takes po or xliff, not \"%1\"").arg(format));
    }
    QStringList files = parser.positionalArguments();
    const QString masterPath = files.takeFirst();
    if (parser.isSet(kOutputOption) == parser.isSet(kOutputFolder))
        return refuse(QStringLiteral("say where to write with either -o FILE or -O DIR"));
    if (parser.isSet(kOutputOption)) {
        if (files.size() > 1)
            return refuse(QStringLiteral("-o writes one file; for several, name a folder with -O DIR"));
        call.jobs.push_back({files[0], parser.value(kOutputOption)});
    } else {
        // "lngtool export master.lng *.lng -O po" names the master among them.
        files = WithoutMaster(masterPath, files);
        const QDir folder(parser.value(kOutputFolder));
        if (!folder.exists())
            return refuse(QStringLiteral("%1: no such folder").arg(parser.value(kOutputFolder)));
        for (const QString& file : files) {
            if (file == QLatin1String(kStandardStream))
                return refuse(QStringLiteral("standard input has no name to write under in -O DIR; use -o FILE"));
            const QString output = folder.filePath(outputName(file, call.format));
            // Each file is read ahead of the work on the one before.
            if (std::any_of(call.jobs.begin(), call.jobs.end(), [&](const ExchangeJob& job) { return job.output == output; }))
                return refuse(QStringLiteral("%1 would be written twice").arg(output));
            call.jobs.push_back({file, output});
        }
    }
    QStringList reading{masterPath};
    for (const ExchangeJob& job : call.jobs) {
        // A translation written into is read first: a file, not a stream.
        if (job.output == QLatin1String(kStandardStream) && languageFileOf(job) == job.output)
            return refuse(QStringLiteral("an import writes a translation file, not standard output"));
        reading.append(languageFileOf(job));
    }
    call.languageFiles = std::make_unique<ReadAhead>(reading);
    ReadAhead::Read master = call.languageFiles->Next();
    if (!master.file) {
        ReportUnreadable(master.path, master.reason);
        return kTrouble;
    }
    call.master = std::move(master.file);
    return std::nullopt;
}

QString BaseName(const QString& path)
{
    return QFileInfo(path).completeBaseName();
}

// The translation's language: the one named, else the one its file name
// says ("pt_BR.lng"), else none.
std::optional<QString> TargetLanguage(const QCommandLineParser& parser, const QCommandLineOption& option,
                                      const QString& translation)
{
    if (!parser.isSet(option))
        return LanguageTag(BaseName(translation)).value_or(QString());
    return LanguageTag(parser.value(option));
}

QString RevisionDate(const QString& translation)
{
    const QFileInfo info(translation);
    const QDateTime changed = info.exists() ? info.lastModified() : QDateTime::currentDateTime();
    return changed.toUTC().toString(QStringLiteral("yyyy-MM-dd HH:mm+0000"));
}

bool Exists(const QString& path)
{
    return QFileInfo::exists(path) || QFileInfo(path).isSymLink();
}

int ExportOne(const ExchangeCall& call, const ExchangeJob& job, ReadAhead::Read& read, const QString& sourceLanguage,
              const QString& targetLanguage)
{
    // A language not begun yet goes out with nothing translated.
    const bool begun = Exists(job.input);
    if (!begun)
        read.file = LanguageFile::New(job.input, read.reason);
    const LanguageFile* translation = read.file.get();
    if (!translation) {
        ReportUnreadable(job.input, read.reason);
        return kTrouble;
    }
    if (!begun)
        Err() << "lngtool: " << job.input << " does not exist yet; nothing is translated\n" << Qt::flush;
    ExchangeDocument exchange = ExportTranslation(*call.master, *translation);
    exchange.sourceLanguage = sourceLanguage;
    exchange.targetLanguage = targetLanguage;
    exchange.revisionDate = RevisionDate(job.input);
    QString error;
    if (!WriteExchangeFile(job.output, call.format, exchange, error)) {
        Err() << "lngtool: " << job.output << ": not written: " << error << "\n" << Qt::flush;
        return kTrouble;
    }
    const auto translated = std::count_if(exchange.units.begin(), exchange.units.end(),
                                          [](const ExchangeUnit& unit) { return !unit.target.empty(); });
    // What goes to standard output is the file itself.
    QTextStream& report = job.output == QLatin1String(kStandardStream) ? Err() : Out();
    report << job.output << ": " << exchange.units.size() << " items, " << translated << " translated\n" << Qt::flush;
    return kClean;
}

// Says where a newly stored text would read back otherwise than it came;
// the import spells texts so that none does, so this guards that spelling.
void WarnAboutReadBack(const ImportOutcome& outcome, const QString& exchangePath, const LanguageFile& written)
{
    for (const auto& [id, text] : outcome.storedTexts) {
        const ListedItem* item = written.Find(id);
        const std::string shown = item ? ExchangedItemText(*item) : std::string();
        if (shown != text)
            Err() << exchangePath << ": warning: item " << id << ": the editor will show this text as \""
                  << QString::fromStdString(shown) << "\"\n";
    }
    Err() << Qt::flush;
}

// The bytes the editor's save writes for `translation`, put at `path`.
bool WriteNewTranslation(XMLLanguages& translation, const QString& path, QString& reason)
{
    const TiXmlDocument& tree = *translation.RootElement()->GetDocument();
    return ReplaceWholeFile(path, QByteArray::fromStdString(LanguageFileBytes(tree, translation.HasByteOrderMark())),
                            reason);
}

int ImportOne(const ExchangeCall& call, const ExchangeJob& job, ReadAhead::Read& read, bool acceptChangedSource)
{
    ExchangeDocument exchange;
    QStringList errors;
    if (!ReadExchangeFile(job.input, call.format, exchange, errors)) {
        for (const QString& error : errors)
            Err() << "lngtool: " << error << "\n";
        Err() << "lngtool: " << job.input << ": nothing imported\n" << Qt::flush;
        return kTrouble;
    }
    QString reason;
    // The translation as read, whose document takes the units; a new one is
    // made in a scratch folder and comes to its name whole, once complete.
    LanguageFile* const before = Exists(job.output) ? read.file.get() : nullptr;
    XMLLanguages created;
    QTemporaryDir scratch;
    if (Exists(job.output)) {
        if (!before) {
            ReportUnreadable(job.output, read.reason);
            return kTrouble;
        }
    } else if (!scratch.isValid()
               || !created.CreateNew(QFile::encodeName(scratch.filePath(QStringLiteral("new.lng"))).toStdString())) {
        Err() << "lngtool: " << job.output << ": cannot be created\n" << Qt::flush;
        return kTrouble;
    }
    XMLLanguages& translation = before ? before->Document() : created;
    QStringList diagnostics;
    const std::optional<ImportOutcome> outcome = ImportTranslation(exchange, job.input, *call.master, before,
                                                                   translation, acceptChangedSource, diagnostics);
    for (const QString& diagnostic : diagnostics)
        Err() << diagnostic << "\n";
    if (!outcome) {
        Err() << "lngtool: " << job.input << ": nothing imported\n" << Qt::flush;
        return kTrouble;
    }
    Err() << Qt::flush;
    if (before ? !translation.Save() : !WriteNewTranslation(translation, job.output, reason)) {
        Err() << "lngtool: " << job.output << ": cannot be written; the file is as it was\n" << Qt::flush;
        return kTrouble;
    }
    if (!outcome->storedTexts.empty()) {
        if (const std::unique_ptr<LanguageFile> written = LanguageFile::Read(job.output, reason))
            WarnAboutReadBack(*outcome, job.input, *written);
    }
    Out() << job.output << ": " << outcome->stored << " translations stored from " << job.input;
    if (outcome->refused)
        Out() << ", " << outcome->refused << " refused";
    Out() << "\n" << Qt::flush;
    return outcome->refused ? kFindings : kClean;
}

// Leaves the master and the last language file to the process's exit:
// freeing trees of a million items node by node was a seventh of an
// export's work, and the exit frees their memory whole. Held here, they
// stay reachable, so leak checkers count them as held, not lost; a command
// run again in the same process (as the tests run them) frees the ones the
// last run left. Only a command's top level leaves its files so.
void LeaveToExit(std::unique_ptr<LanguageFile> master, std::unique_ptr<LanguageFile> last)
{
    // Plain pointers, as a static owner would free them at exit after all.
    static LanguageFile* left[2] = {};
    delete left[0];
    delete left[1];
    left[0] = master.release();
    left[1] = last.release();
}

// The worst status of the jobs, each run with its language file however the
// others went.
int RunJobs(ExchangeCall& call, const std::function<int(const ExchangeJob&, ReadAhead::Read&)>& run)
{
    int status = kClean;
    std::unique_ptr<LanguageFile> last;
    for (const ExchangeJob& job : call.jobs) {
        // The file before is freed before the next is taken.
        last.reset();
        ReadAhead::Read read = call.languageFiles->Next();
        status = std::max(status, run(job, read));
        last = std::move(read.file);
    }
    LeaveToExit(std::move(call.master), std::move(last));
    return status;
}

QString Extension(std::optional<ExchangeFormat> format)
{
    return format == ExchangeFormat::Xliff ? QStringLiteral(".xlf") : QStringLiteral(".po");
}

} // namespace

int RunExport(const QStringList& arguments)
{
    const QCommandLineOption sourceLanguage(QStringLiteral("source-language"),
                                            QStringLiteral("The master's language, for XLIFF (default: en)."),
                                            QStringLiteral("CODE"), QStringLiteral("en"));
    const QCommandLineOption targetLanguage(
        QStringLiteral("target-language"),
        QStringLiteral("The translation's language (default: from its file name, as de.lng or pt_BR.lng)."),
        QStringLiteral("CODE"));
    const CommandForm form{
        .name = QStringLiteral("export"),
        .operands = QStringLiteral("MASTER TRANSLATION... (-o OUT | -O DIR)"),
        .summary = QStringLiteral("Writes a translation as XLIFF 1.2 (-o FILE.xlf) or gettext PO (-o FILE.po); "
                                  "with -O DIR, each translation into DIR (PO unless --format=xliff)."),
        .options = {sourceLanguage, targetLanguage},
        .minimumOperands = 2};
    QCommandLineParser parser;
    ExchangeCall call;
    const OutputName outputName = [](const QString& input, std::optional<ExchangeFormat> format) {
        return BaseName(input) + Extension(format);
    };
    const LanguageFileOf translation = [](const ExchangeJob& job) { return job.input; };
    if (const std::optional<int> status = PrepareExchange(arguments, form, parser, outputName, translation, call))
        return *status;
    const std::optional<QString> source = LanguageTag(parser.value(sourceLanguage));
    if (!source) {
        Err() << "lngtool: --source-language: \"" << parser.value(sourceLanguage) << "\" is not a language tag\n"
              << Qt::flush;
        return kTrouble;
    }
    if (parser.isSet(targetLanguage) && call.jobs.size() > 1) {
        Err() << "lngtool: --target-language names one language; with several translations each takes the one "
                 "its file name says\n"
              << Qt::flush;
        return kTrouble;
    }
    return RunJobs(call, [&](const ExchangeJob& job, ReadAhead::Read& read) {
        const std::optional<QString> target = TargetLanguage(parser, targetLanguage, job.input);
        if (!target) {
            Err() << "lngtool: --target-language: \"" << parser.value(targetLanguage)
                  << "\" is not a language tag (as de, pt-BR)\n"
                  << Qt::flush;
            return int(kTrouble);
        }
        return ExportOne(call, job, read, *source, *target);
    });
}

int RunImport(const QStringList& arguments)
{
    const QCommandLineOption acceptChangedSource(
        QStringLiteral("accept-changed-source"),
        QStringLiteral("Import units whose source is no longer the master's text, or whose item the master lacks."));
    const CommandForm form{
        .name = QStringLiteral("import"),
        .operands = QStringLiteral("MASTER IN... (-o TRANSLATION | -O DIR)"),
        .summary = QStringLiteral("Brings the translations of an XLIFF or PO file into a translated language file "
                                  "(-o FILE), which is created when it does not exist; with -O DIR, each IN into "
                                  "DIR/NAME.lng."),
        .options = {acceptChangedSource},
        .minimumOperands = 2};
    QCommandLineParser parser;
    ExchangeCall call;
    const OutputName outputName = [](const QString& input, std::optional<ExchangeFormat>) {
        return BaseName(input) + QStringLiteral(".lng");
    };
    const LanguageFileOf translation = [](const ExchangeJob& job) { return job.output; };
    if (const std::optional<int> status = PrepareExchange(arguments, form, parser, outputName, translation, call))
        return *status;
    return RunJobs(call, [&](const ExchangeJob& job, ReadAhead::Read& read) {
        return ImportOne(call, job, read, parser.isSet(acceptChangedSource));
    });
}
