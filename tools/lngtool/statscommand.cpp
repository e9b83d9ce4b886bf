#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "commandline.h"
#include "commands.h"
#include "translationstatistics.h"

namespace {

QString Line(const QString& path, const TranslationStatistics& statistics)
{
    QString line = path + QStringLiteral(": %1 translated, %2 untranslated, %3 obsolete")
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
    QCommandLineParser parser;
    const QCommandLineOption json(QStringLiteral("json"), QStringLiteral("Print the counts as JSON."));
    parser.addOption(json);
    parser.addPositionalArgument(QStringLiteral("master"), QStringLiteral("The master language file."));
    parser.addPositionalArgument(QStringLiteral("translation"), QStringLiteral("Translated language files."),
                                 QStringLiteral("translation..."));
    if (const std::optional<int> status = ParseCommandLine(
            parser, arguments, QStringLiteral("How far each translation is, counted over the master's items."), 2))
        return *status;

    const QStringList files = parser.positionalArguments();
    QString reason;
    const std::unique_ptr<LanguageFile> master = LanguageFile::Read(files.front(), reason);
    if (!master) {
        ReportUnreadable(files.front(), reason);
        return kTrouble;
    }
    int status = kClean;
    QJsonArray translations;
    for (const QString& path : files.mid(1)) {
        const std::unique_ptr<LanguageFile> translation = LanguageFile::Read(path, reason);
        if (!translation) {
            ReportUnreadable(path, reason);
            status = kTrouble;
            continue;
        }
        const TranslationStatistics statistics = TranslationStatistics::Count(*master, *translation);
        if (parser.isSet(json))
            translations.append(Json(path, statistics));
        else
            Out() << Line(path, statistics) << "\n";
    }
    if (parser.isSet(json)) {
        const QJsonObject report{{QStringLiteral("master"), files.front()},
                                 {QStringLiteral("masterItems"), int(master->Ids().size())},
                                 {QStringLiteral("translations"), translations}};
        Out() << QJsonDocument(report).toJson(QJsonDocument::Indented);
    }
    Out() << Qt::flush;
    return status;
}
