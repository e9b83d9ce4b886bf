/*
 * Measures how well the checks do on a larger body of texts. The rows of one fixture file become a
 * master and one file per language, a single run reports its findings as JSON, and these are
 * matched by language and item id with the faults listed in a second fixture file. The counts are
 * printed and recorded, and the test fails when too few faults are found or too many clean units
 * are flagged.
 */
#include <cstdio>
#include <set>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "lngtooltest.h"

namespace {

// These codes must match the language column of the fixtures and also name the files written.
// English is left out because it becomes the master.
const QStringList kLanguages{QStringLiteral("de"), QStringLiteral("fr"), QStringLiteral("es"), QStringLiteral("ja"),
                             QStringLiteral("el")};

// The tab-separated rows of a fixture file, its "#" lines left out.
std::vector<QStringList> Rows(const char* name)
{
    QFile file(QStringLiteral(CHECK_FIXTURE_FOLDER "/") + QLatin1String(name));
    // An ASSERT cannot be used in a function that returns a value, so a file that does not open
    // marks the test as failed and yields no rows.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    std::vector<QStringList> rows;
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (!line.isEmpty() && !line.startsWith('#'))
            rows.push_back(QString::fromUtf8(line).split(QLatin1Char('\t')));
    }
    return rows;
}

// Fixture rows end at a line break, so texts spell theirs as a backslash with "r" or "n". There is
// no way to escape the backslash itself.
std::string Unescaped(QString text)
{
    return text.replace(QStringLiteral("\\r"), QStringLiteral("\r"))
        .replace(QStringLiteral("\\n"), QStringLiteral("\n"))
        .toStdString();
}

// A unit: a language and an item id.
using Unit = std::pair<QString, QString>;

// Realistic UI texts of a program in five languages, with faults planted
// in a fifth of them, each listed with the check that should find it: the
// checks must find nine in ten and flag at most one in a hundred of the
// units without a fault.
TEST_F(LngtoolTest, ChecksFindThePlantedFaultsAndFlagFewCleanUnits)
{
    std::map<QString, Items> texts;
    for (const QStringList& row : Rows("uistrings.tsv")) {
        ASSERT_EQ(row.size(), 3) << row.join(QLatin1Char('|')).toStdString();
        // The columns are id, language and text.
        texts[row[1]][row[0].toInt()] = Unescaped(row[2]);
    }
    EditorSaved("master.lng", texts[QStringLiteral("en")]);
    QStringList arguments{QStringLiteral("check"), QStringLiteral("--format=json"), QStringLiteral("master.lng")};
    std::set<Unit> units;
    for (const QString& language : kLanguages) {
        EditorSaved((language + QStringLiteral(".lng")).toStdString(), texts[language]);
        arguments.append(language + QStringLiteral(".lng"));
        for (const auto& [id, text] : texts[language]) {
            // Empty texts stay out, or untranslated items would swell the count of clean units.
            if (!text.empty())
                units.emplace(language, QString::number(id));
        }
    }
    std::map<Unit, QString> planted;
    for (const QStringList& row : Rows("faults.tsv")) {
        ASSERT_GE(row.size(), 3);
        // One fault per unit: a second row for the same unit would replace the first.
        planted[{row[0], row[1]}] = row[2];
        ASSERT_TRUE(units.contains({row[0], row[1]})) << row.join(QLatin1Char(' ')).toStdString();
    }

    const ToolRun run = Run(arguments);
    ASSERT_NE(run.status, 2) << run.err;
    std::map<Unit, std::set<QString>> flagged;
    for (const QJsonValue finding :
         QJsonDocument::fromJson(QByteArray::fromStdString(run.out)).object()[QStringLiteral("findings")].toArray()) {
        const QJsonObject object = finding.toObject();
        // Cuts off ".lng", so "de.lng" gives "de". A finding in master.lng gives "master", which
        // matches no unit and is not counted.
        const QString language = object[QStringLiteral("file")].toString().chopped(4);
        flagged[{language, object[QStringLiteral("item")].toString()}].insert(
            object[QStringLiteral("check")].toString());
    }

    int found = 0;
    for (const auto& [unit, check] : planted) {
        // Only the check named for the fault counts; a finding of another check on the unit does
        // not.
        if (flagged[unit].contains(check))
            ++found;
        else
            std::printf("missed: %s item %s [%s]\n", qPrintable(unit.first), qPrintable(unit.second),
                        qPrintable(check));
    }
    int clean = 0;
    int falseFlags = 0;
    for (const Unit& unit : units) {
        if (planted.contains(unit))
            continue;
        ++clean;
        // Here a finding of any check counts, once per unit.
        if (!flagged[unit].empty()) {
            ++falseFlags;
            std::printf("flagged without a fault: %s item %s\n", qPrintable(unit.first), qPrintable(unit.second));
        }
    }
    const auto plantedCount = int(planted.size());
    std::printf("found %d of %d planted faults (%.1f %%); flagged %d of %d clean units (%.1f %%)\n", found,
                plantedCount, 100.0 * found / plantedCount, falseFlags, clean, 100.0 * falseFlags / clean);
    RecordProperty("found", found);
    RecordProperty("planted", plantedCount);
    RecordProperty("falseFlags", falseFlags);
    RecordProperty("cleanUnits", clean);
    // Whole numbers avoid rounding: of 40 faults 36 must be found, and 200 clean units allow two
    // false flags.
    EXPECT_GE(found * 10, plantedCount * 9);
    EXPECT_LE(falseFlags * 100, clean);
}

} // namespace
