#pragma once

#include <optional>
#include <string>
#include <vector>

#include <QList>
#include <QString>

// Where a unit says its text comes from: a line of a file ("master.lng:12"),
// or a bare name (xliff2po writes the unit id so) with line 0.
struct UnitLocation {
    QString file;
    int line = 0;

    bool operator==(const UnitLocation&) const = default;
};

// One item as XLIFF and PO carry it: the id, the master's text as the
// source and the translation as the target.
struct ExchangeUnit {
    // The item id, as the export writes it: PO msgctxt, XLIFF resname and
    // unit id. On reading, the msgctxt or resname when it is an item id.
    std::optional<int> id;
    // The XLIFF unit id when it is an item id: clients renumber units, so it
    // names the item only when nothing else does.
    std::optional<int> unitId;
    // Where the unit says it comes from: what a client that renumbers the
    // units or drops msgctxt keeps. The export writes the master's line.
    QList<UnitLocation> locations;
    std::string source;
    // Empty when the item is untranslated.
    std::string target;
    // False for work the translator marked unfinished: a fuzzy PO entry, an
    // XLIFF target in a state that is not final.
    bool finished = true;
    // The master's placeholders, written as the PO format flags.
    bool printfFormat = false;
    bool numberedFormat = false;
    // Where the unit starts in the file it was read from; 0 when unknown.
    int line = 0;
};

// What an exchange file holds besides its units.
struct ExchangeDocument {
    // The master's file name, recorded as the origin of the texts.
    QString original;
    QString sourceLanguage = QStringLiteral("en");
    // A language tag ("pt-BR"); empty when not known.
    QString targetLanguage;
    // The translation's last change, as a PO header writes it
    // ("2027-01-03 14:50+0000"); empty when not known.
    QString revisionDate;
    std::vector<ExchangeUnit> units;
};
