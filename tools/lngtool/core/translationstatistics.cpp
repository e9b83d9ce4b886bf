/*
 * Puts each master id under untranslated, stale or translated, so that the three add up to
 * masterItems, then searches the translation for obsolete and repeated ids.
 */
#include "translationstatistics.h"

#include <cmath>
#include <unordered_set>

double TranslationStatistics::PercentDone() const
{
    if (masterItems == 0)
        return 100.0;
    // 1999 of 2000 gives 999.5, floored to 999 and returned as 99.9.
    return std::floor(translated * 1000.0 / masterItems) / 10.0;
}

TranslationStatistics TranslationStatistics::Count(const LanguageFile& master, const LanguageFile& translation,
                                                   const MasterChanges* changes)
{
    TranslationStatistics statistics;
    statistics.masterItems = int(master.Ids().size());
    for (const int id : master.Ids()) {
        if (translation.Text(id).empty())
            ++statistics.untranslated;
        else if (changes && changes->TextChanged(id))
            ++statistics.stale;
        else
            ++statistics.translated;
    }
    for (const int id : translation.Ids()) {
        if (!master.Find(id))
            ++statistics.obsolete;
    }
    // An id on three items comes up twice below; the set lets it count once.
    std::unordered_set<int> counted;
    for (const ListedItem& item : translation.Items()) {
        if (item.id && !item.firstOfId && counted.insert(*item.id).second)
            ++statistics.repeated;
    }
    return statistics;
}
