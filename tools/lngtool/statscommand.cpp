/*
 * Counts how far each translation covers the master and prints the result as text lines or as one
 * JSON document. All options are checked before a file is read; then the older master is loaded,
 * and the master comes first out of the read-ahead queue because every count needs it. The
 * translations follow one by one through a callback that counts, prints or collects, and compares
 * with the goal. The exit status is settled only after the last of them.
 */
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "commandline.h"
#include "commands.h"
#include "readahead.h"
#include "sinceoption.h"
#include "translationstatistics.h"

namespace {

// With 90 translated, 10 untranslated, 2 obsolete, none repeated and PercentDone() at 90, this
// gives "de.lng: 90 translated, 10 untranslated, 2 obsolete (90.0 %)" for the path de.lng.
QString Line(const QString& path, const TranslationStatistics& statistics, bool since)
{
    // The path is joined on after arg() has run, so a "%1" within a file name stays as it is.
    QString line = path + QStringLiteral(": %1 translated, ").arg(statistics.translated);
    if (since)
        line += QStringLiteral("%1 stale, ").arg(statistics.stale);
    line += QStringLiteral("%1 untranslated, %2 obsolete").arg(statistics.untranslated).arg(statistics.obsolete);
    if (statistics.repeated > 0)
        line += QStringLiteral(", %1 repeated").arg(statistics.repeated);
    return line + QStringLiteral(" (%1 %)").arg(statistics.PercentDone(), 0, 'f', 1);
}

QJsonObject Json(const QString& path, const TranslationStatistics& statistics, bool since)
{
    QJsonObject object{
        {QStringLiteral("file"), path},
        {QStringLiteral("masterItems"), statistics.masterItems},
        {QStringLiteral("translated"), statistics.translated},
        {QStringLiteral("untranslated"), statistics.untranslated},
        {QStringLiteral("obsolete"), statistics.obsolete},
        {QStringLiteral("repeated"), statistics.repeated},
        {QStringLiteral("percentDone"), statistics.PercentDone()},
    };
    // The key is left out without --since, so a reader can tell "not asked for" from a count of 0.
    if (since)
        object.insert(QStringLiteral("stale"), statistics.stale);
    return object;
}

} // namespace

int RunStats(const QStringList& arguments)
{
    const QCommandLineOption json(QStringLiteral("json"), QStringLiteral("Print the counts as JSON."));
    SinceOption since(QStringLiteral("Count the translations whose master text changed since the older master "
                                     "OLD_MASTER as stale, apart from the translated."));
    const QCommandLineOption minimumPercent(
        QStringLiteral("min-percent"),
        QStringLiteral("End with status 1 when a translation is less than N % done (0 to 100)."),
        QStringLiteral("N"));
    const CommandForm form{.name = QStringLiteral("stats"),
                           .operands = QStringLiteral("MASTER TRANSLATION..."),
                           .summary = QStringLiteral("How far each translation is, counted over the master's items."),
                           .options = {json, since.Option(), minimumPercent},
                           .minimumOperands = 2,
                           .maximumOperands = CommandForm::kAnyNumber};
    QCommandLineParser parser;
    if (const std::optional<int> status = ParseCommandLine(parser, arguments, form))
        return *status;
    bool numeric = true;
    const double goal = parser.isSet(minimumPercent) ? parser.value(minimumPercent).toDouble(&numeric) : 0.0;
    if (!numeric || goal < 0.0 || goal > 100.0)
        return CommandLineError(form, QStringLiteral("--min-percent takes a number from 0 to 100, not \"%1\"")
                                          .arg(parser.value(minimumPercent)));
    const QStringList operands = parser.positionalArguments();
    // The older master counts as an input too, so its path is checked along with the operands,
    // before anything is read.
    if (const std::optional<int> status = RefuseStandardInputTwice(form, operands + parser.values(since.Option())))
        return *status;
    if (!since.Read(parser))
        return kTrouble;
    ReadAhead files(QStringList{operands.first()} + WithoutMaster(operands.first(), operands.mid(1)));
    // Stays in scope to the end of the function, as the changes taken from it below require.
    const ReadAhead::Read master = files.Next();
    if (!master.file) {
        ReportUnreadable(master.path, master.reason);
        return kTrouble;
    }
    // Null without --since; the callback also uses that to decide whether stale counts are shown.
    const MasterChanges* changes = since.ChangesOf(*master.file);
    bool belowGoal = false;
    QJsonArray translations;
    const bool allRead = ForEachReadable(files, [&](const ReadAhead::Read& translation) {
        const TranslationStatistics statistics = TranslationStatistics::Count(*master.file, *translation.file, changes);
        if (parser.isSet(json))
            translations.append(Json(translation.path, statistics, changes != nullptr));
        else
            Out() << Line(translation.path, statistics, changes != nullptr) << "\n";
        // The unrounded value is compared but one decimal is printed: 89.96 against a goal of 90
        // is reported as 90.0 % done and still counts as below.
        if (statistics.PercentDone() < goal) {
            Err() << "lngtool: " << translation.path << ": " << QString::number(statistics.PercentDone(), 'f', 1)
                  << " % done, below the " << parser.value(minimumPercent) << " % asked for\n"
                  << Qt::flush;
            belowGoal = true;
        }
    });
    // JSON has to wait for the whole loop, since the translations form one array inside a single
    // object.
    if (parser.isSet(json)) {
        const QJsonObject report{{QStringLiteral("master"), master.path},
                                 {QStringLiteral("masterItems"), int(master.file->Ids().size())},
                                 {QStringLiteral("translations"), translations}};
        Out() << QJsonDocument(report).toJson(QJsonDocument::Indented);
    }
    Out() << Qt::flush;
    // Trouble with reading outranks a missed goal, and the results gathered so far have been
    // printed by then.
    if (!allRead)
        return kTrouble;
    return belowGoal ? kFindings : kClean;
}
