#pragma once

#include "languagefile.h"
#include "masterchanges.h"

// How far a translation is, counted over the master's items.
struct TranslationStatistics {
    int masterItems = 0;
    int translated = 0;
    // Translated, but the master's text changed since: counted apart from
    // the translated.
    int stale = 0;
    // Missing from the translation, or there with an empty text.
    int untranslated = 0;
    // Ids of the translation that the master does not have.
    int obsolete = 0;
    // Ids that stand on more than one item of the translation.
    int repeated = 0;

    // Translated per hundred master items, rounded down to one decimal, so
    // that only a complete translation shows 100.0; a master without items
    // has nothing left to translate.
    double PercentDone() const;

    // With `changes` (those of the master since an older version), stale
    // items are counted apart.
    static TranslationStatistics Count(const LanguageFile& master, const LanguageFile& translation,
                                       const MasterChanges* changes = nullptr);
};
