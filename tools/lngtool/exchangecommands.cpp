#include <algorithm>

#include <QFile>
#include <QFileInfo>

#include "commandline.h"
#include "commands.h"
#include "exchangefile.h"
#include "translationexchange.h"

namespace {

const QCommandLineOption& OutputOption()
{
    static const QCommandLineOption option({QStringLiteral("o"), QStringLiteral("output")},
                                           QStringLiteral("The file to write."), QStringLiteral("FILE"));
    return option;
}

std::optional<QString> OutputPath(const QCommandLineParser& parser)
{
    if (!parser.isSet(OutputOption())) {
        Err() << "lngtool: say where to write with -o FILE\n" << Qt::flush;
        return std::nullopt;
    }
    return parser.value(OutputOption());
}

// Says where the editor will show a newly imported text otherwise than it
// came: the file format condenses literal spaces and decodes "&#x...;"
// references. A text the file held already in the same form is no news.
void WarnAboutReadBack(const ExchangeDocument& exchange, const QString& exchangePath, const LanguageFile* before,
                       const LanguageFile& written)
{
    for (const ExchangeUnit& unit : exchange.units) {
        if (!unit.finished || unit.target.empty())
            continue;
        const ListedItem* old = before ? before->Find(unit.id) : nullptr;
        if (old && before->Spelled(*old) == unit.target)
            continue;
        const std::string shown = written.Text(unit.id);
        if (shown != unit.target)
            Err() << exchangePath << ": warning: item " << unit.id << ": the editor will show this text as \""
                  << QString::fromStdString(shown)
                  << "\" (the file format condenses runs of spaces and decodes \"&#x...;\" references)\n";
    }
    Err() << Qt::flush;
}

} // namespace

int RunExport(const QStringList& arguments)
{
    const QCommandLineOption sourceLanguage(QStringLiteral("source-language"),
                                            QStringLiteral("The master's language, for XLIFF (default: en)."),
                                            QStringLiteral("CODE"), QStringLiteral("en"));
    const QCommandLineOption targetLanguage(QStringLiteral("target-language"),
                                            QStringLiteral("The translation's language."), QStringLiteral("CODE"));
    const CommandForm form{.name = QStringLiteral("export"),
                           .operands = QStringLiteral("MASTER TRANSLATION -o OUT"),
                           .summary = QStringLiteral("Writes a translation as XLIFF 1.2 (-o FILE.xlf) or gettext PO (-o FILE.po)."),
                           .options = {OutputOption(), sourceLanguage, targetLanguage},
                           .minimumOperands = 2,
                           .maximumOperands = 2};
    QCommandLineParser parser;
    if (const std::optional<int> status = ParseCommandLine(parser, arguments, form))
        return *status;
    const std::optional<QString> output = OutputPath(parser);
    if (!output)
        return kTrouble;

    const QStringList files = parser.positionalArguments();
    const std::unique_ptr<LanguageFile> master = ReadOrReport(files[0]);
    if (!master)
        return kTrouble;
    // A language not begun yet goes out with nothing translated.
    QString reason;
    const bool begun = QFileInfo::exists(files[1]) || QFileInfo(files[1]).isSymLink();
    const std::unique_ptr<LanguageFile> translation =
        begun ? LanguageFile::Read(files[1], reason) : LanguageFile::New(files[1], reason);
    if (!translation) {
        ReportUnreadable(files[1], reason);
        return kTrouble;
    }
    if (!begun)
        Err() << "lngtool: " << files[1] << " does not exist yet; nothing is translated\n" << Qt::flush;
    ExchangeDocument exchange = ExportTranslation(*master, *translation);
    exchange.sourceLanguage = parser.value(sourceLanguage);
    exchange.targetLanguage = parser.value(targetLanguage);
    QString error;
    if (!WriteExchangeFile(*output, exchange, error)) {
        Err() << "lngtool: " << *output << ": not written: " << error << "\n" << Qt::flush;
        return kTrouble;
    }
    const auto translated = std::count_if(exchange.units.begin(), exchange.units.end(),
                                          [](const ExchangeUnit& unit) { return !unit.target.empty(); });
    Out() << *output << ": " << exchange.units.size() << " items, " << translated << " translated\n" << Qt::flush;
    return kClean;
}

int RunImport(const QStringList& arguments)
{
    const CommandForm form{.name = QStringLiteral("import"),
                           .operands = QStringLiteral("MASTER IN -o TRANSLATION"),
                           .summary = QStringLiteral("Brings the translations of an XLIFF or PO file into a translated language "
                                          "file (-o FILE), which is created when it does not exist."),
                           .options = {OutputOption()},
                           .minimumOperands = 2,
                           .maximumOperands = 2};
    QCommandLineParser parser;
    if (const std::optional<int> status = ParseCommandLine(parser, arguments, form))
        return *status;
    const std::optional<QString> output = OutputPath(parser);
    if (!output)
        return kTrouble;

    const QStringList files = parser.positionalArguments();
    const std::unique_ptr<LanguageFile> master = ReadOrReport(files[0]);
    if (!master)
        return kTrouble;
    ExchangeDocument exchange;
    QStringList errors;
    if (!ReadExchangeFile(files[1], exchange, errors)) {
        for (const QString& error : errors)
            Err() << "lngtool: " << error << "\n";
        Err() << "lngtool: " << files[1] << ": nothing imported\n" << Qt::flush;
        return kTrouble;
    }

    XMLLanguages translation;
    QString reason;
    const std::string outputName = QFile::encodeName(*output).toStdString();
    std::unique_ptr<LanguageFile> before;
    if (QFileInfo::exists(*output)) {
        // Read first for the reason it may fail; the document then reads it again.
        if (!(before = LanguageFile::Read(*output, reason)) || !translation.Open(outputName)) {
            ReportUnreadable(*output, reason);
            return kTrouble;
        }
    } else if (!translation.CreateNew(outputName)) {
        Err() << "lngtool: " << *output << ": cannot be created\n" << Qt::flush;
        return kTrouble;
    }
    QStringList warnings;
    const int stored = ImportTranslation(exchange, files[1], *master, translation, warnings);
    for (const QString& warning : warnings)
        Err() << warning << "\n";
    Err() << Qt::flush;
    if (!translation.Save()) {
        Err() << "lngtool: " << *output << ": cannot be written; the file is as it was\n" << Qt::flush;
        return kTrouble;
    }
    if (const std::unique_ptr<LanguageFile> written = LanguageFile::Read(*output, reason))
        WarnAboutReadBack(exchange, files[1], before.get(), *written);
    Out() << *output << ": " << stored << " translations stored from " << files[1] << "\n" << Qt::flush;
    return kClean;
}
