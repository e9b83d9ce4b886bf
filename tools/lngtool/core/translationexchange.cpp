/*
 * Matches items by id in both directions. Export walks the master and looks up each id in the
 * translation; import walks the units and looks each one up in the master, only to warn, before it
 * changes the translation. Texts are compared and handed over in their Spelled form.
 */
#include "translationexchange.h"

#include <QFileInfo>

ExchangeDocument ExportTranslation(const LanguageFile& master, const LanguageFile& translation)
{
    ExchangeDocument exchange;
    exchange.original = QFileInfo(master.Path()).fileName();
    exchange.units.reserve(master.Ids().size());
    for (const int id : master.Ids()) {
        ExchangeUnit unit;
        unit.id = id;
        // The dereference relies on Ids() naming only items that Find() finds.
        unit.source = master.Spelled(*master.Find(id));
        if (const ListedItem* item = translation.Find(id))
            unit.target = translation.Spelled(*item);
        unit.line = master.Find(id)->line;
        exchange.units.push_back(std::move(unit));
    }
    return exchange;
}

int ImportTranslation(const ExchangeDocument& exchange, const QString& exchangePath, const LanguageFile& master,
                      XMLLanguages& translation, QStringList& warnings)
{
    const auto warn = [&](const ExchangeUnit& unit, const QString& what) {
        // gettext's library does not say where an entry stands.
        const QString where = unit.line ? exchangePath + QLatin1Char(':') + QString::number(unit.line) : exchangePath;
        warnings.append(where + QStringLiteral(": warning: item ") + QString::number(unit.id) + QStringLiteral(": ")
                        + what);
    };
    int stored = 0;
    for (const ExchangeUnit& unit : exchange.units) {
        if (!unit.finished) {
            // A unit that is unfinished and empty is plain untranslated work, so it passes without
            // a warning.
            if (!unit.target.empty())
                warn(unit, QStringLiteral("marked unfinished, so not imported"));
            continue;
        }
        if (unit.target.empty()) {
            // ItemText() is empty for a missing item too, so this test keeps import from adding
            // empty items to the translation.
            if (!translation.ItemText(unit.id).empty())
                translation.PutItem(unit.id, "");
            continue;
        }
        if (const ListedItem* item = master.Find(unit.id)) {
            if (master.Spelled(*item) != unit.source)
                warn(unit, QStringLiteral("the master text is no longer the source it was translated from; imported "
                                          "all the same"));
        } else {
            warn(unit, QStringLiteral("the master has no such item; imported as an obsolete item"));
        }
        translation.PutItem(unit.id, unit.target);
        // Counts stored texts only; an item emptied above adds nothing.
        ++stored;
    }
    translation.SortById();
    return stored;
}
