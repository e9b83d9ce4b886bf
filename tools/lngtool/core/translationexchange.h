#pragma once

#include <optional>
#include <string>
#include <vector>

#include <QStringList>

#include "exchangeunit.h"
#include "languagefile.h"
#include "xmllanguages.h"

// Turns a master and a translation into exchange units and brings units
// back into a translation, so that a translation exported and imported
// again is the same file byte for byte.

// A unit per master item in the master's order: its text and the
// translation's as the translator reads them (see ExchangedText), the
// master's line as its location, and the format flags its placeholders ask for.
ExchangeDocument ExportTranslation(const LanguageFile& master, const LanguageFile& translation);

// What an import did.
struct ImportOutcome {
    int stored = 0;
    // Units not stored because they do not match the master: the import
    // then ends with status 1.
    int refused = 0;
    // The texts stored anew by id, which the saved file must read back as.
    std::vector<std::pair<int, std::string>> storedTexts;
};

// Stores the finished units into `translation`, sorts it by id as the
// editor's save does, and says in `diagnostics` what the translator should
// know. `before` is the translation as it was read (null for a new one).
//
// Each unit names its item by its msgctxt or resname, else by a location
// in the master ("master.lng:12", or a bare id), else by its XLIFF unit
// id; the first of these that is an item of the master counts. A unit
// whose source is not the master's text of that item (or whose item the
// master does not have) is refused, unless `acceptChangedSource`. An
// untranslated unit empties an item that has a text; items without a unit
// stay. Nothing when two units name one item (said in `diagnostics`), and
// then nothing is stored.
std::optional<ImportOutcome> ImportTranslation(const ExchangeDocument& exchange, const QString& exchangePath,
                                               const LanguageFile& master, const LanguageFile* before,
                                               XMLLanguages& translation, bool acceptChangedSource,
                                               QStringList& diagnostics);
