#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "commandline.h"
#include "commands.h"
#include "readahead.h"
#include "translationstatistics.h"

namespace {

QString Line(const QString& path, const TranslationStatistics& statistics)
{
    QString line = path
                   + QStringLiteral(": %1 translated, %2 untranslated, %3 obsolete")
                         .arg(statistics.translated)
                         .arg(statistics.untranslated)
                         .arg(statistics.obsolete);
    if (statistics.repeated > 0)
        line += QStringLiteral(", %1 repeated").arg(statistics.repeated);
    return line + QStringLiteral(" (%1 %)").arg(statistics.PercentDone(), 0, 'f', 1);
}

QJsonObject Json(const QString& path, const TranslationStatistics& statistics)
{
    return {
        {QStringLiteral("file"), path},
        {QStringLiteral("masterItems"), statistics.masterItems},
        {QStringLiteral("translated"), statistics.translated},
        {QStringLiteral("untranslated"), statistics.untranslated},
        {QStringLiteral("obsolete"), statistics.obsolete},
        {QStringLiteral("repeated"), statistics.repeated},
        {QStringLiteral("percentDone"), statistics.PercentDone()},
    };
}

} // namespace

int RunStats(const QStringList& arguments)
{
    const QCommandLineOption json(QStringLiteral("json"), QStringLiteral("Print the counts as JSON."));
    const CommandForm form{.name = QStringLiteral("stats"),
                           .operands = QStringLiteral("MASTER TRANSLATION..."),
                           .summary = QStringLiteral("How far each translation is, counted over the master's items."),
                           .options = {json},
                           .minimumOperands = 2,
                           .maximumOperands = CommandForm::kAnyNumber};
    QCommandLineParser parser;
    if (const std::optional<int> status = ParseCommandLine(parser, arguments, form))
        return *status;

    const QStringList operands = parser.positionalArguments();
    ReadAhead files(QStringList{operands.first()} + WithoutMaster(operands.first(), operands.mid(1)));
    const ReadAhead::Read master = files.Next();
    if (!master.file) {
        ReportUnreadable(master.path, master.reason);
        return kTrouble;
    }
    int status = kClean;
    QJsonArray translations;
    while (!files.AtEnd()) {
        const ReadAhead::Read translation = files.Next();
        if (!translation.file) {
            ReportUnreadable(translation.path, translation.reason);
            status = kTrouble;
            continue;
        }
        const TranslationStatistics statistics = TranslationStatistics::Count(*master.file, *translation.file);
        if (parser.isSet(json))
            translations.append(Json(translation.path, statistics));
        else
            Out() << Line(translation.path, statistics) << "\n";
    }
    if (parser.isSet(json)) {
        const QJsonObject report{{QStringLiteral("master"), master.path},
                                 {QStringLiteral("masterItems"), int(master.file->Ids().size())},
                                 {QStringLiteral("translations"), translations}};
        Out() << QJsonDocument(report).toJson(QJsonDocument::Indented);
    }
    Out() << Qt::flush;
    return status;
}
