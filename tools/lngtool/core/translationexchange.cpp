/*
 * Turns a master and a translation into exchange units and applies such units to a translation.
 * Export walks the master's ids and looks up each one in the translation. Import first resolves
 * every unit to an item id through UnitResolver and stops before changing anything if two units
 * share one. Only then does it restore the stored spelling of the existing texts, apply the units
 * one by one and sort the result. Export writes locations in the form the resolver reads back: the
 * master's bare file name and a line.
 */
#include "translationexchange.h"

#include <algorithm>
#include <unordered_map>

#include <QFileInfo>

#include "exchangetext.h"
#include "itemid.h"
#include "textfeatures.h"

namespace {

// Finds the master's item a unit names.
class UnitResolver {
public:
    // Keeps a reference to `master`, which must outlive the resolver.
    explicit UnitResolver(const LanguageFile& master)
        : m_master(master),
          m_masterName(QFileInfo(master.Path()).fileName())
    {
        for (const ListedItem& item : master.Items()) {
            if (!item.firstOfId || item.line == 0)
                continue;
            // A line with two items names neither.
            const auto [at, added] = m_itemOnLine.emplace(item.line, *item.id);
            // The emptied entry stays in the map, so a third item on the line cannot claim it
            // either.
            if (!added)
                at->second.reset();
        }
    }

    // Goes through the candidates twice: first for an id the master has, then for any id at all.
    // With msgctxt 7 unknown to the master and a location on the line of item 40, the result is
    // 40. If the master has none of them, the first id is still returned, so that
    // ImportTranslation can name it in its message or, with `acceptChangedSource`, store it.
    std::optional<int> ItemOf(const ExchangeUnit& unit) const
    {
        std::vector<std::optional<int>> named{unit.id};
        for (const UnitLocation& location : unit.locations)
            named.push_back(ItemAt(location));
        named.push_back(unit.unitId);
        for (const std::optional<int>& id : named) {
            if (id && m_master.Find(*id))
                return id;
        }
        for (const std::optional<int>& id : named) {
            if (id)
                return id;
        }
        return std::nullopt;
    }

private:
    // "master.lng:12" names the item on that line of the master, "12" item 12.
    std::optional<int> ItemAt(const UnitLocation& location) const
    {
        if (location.line == 0)
            return PlainItemId(location.file.toUtf8().constData());
        // Compares with the bare file name, so a location that carries a directory does not match.
        if (location.file != m_masterName)
            return std::nullopt;
        const auto found = m_itemOnLine.find(location.line);
        return found == m_itemOnLine.end() ? std::nullopt : found->second;
    }

    const LanguageFile& m_master;
    QString m_masterName;
    std::unordered_map<int, std::optional<int>> m_itemOnLine;
};

} // namespace

ExchangeDocument ExportTranslation(const LanguageFile& master, const LanguageFile& translation)
{
    ExchangeDocument exchange;
    exchange.original = QFileInfo(master.Path()).fileName();
    exchange.units.reserve(master.Ids().size());
    // A unit is made for an untranslated item too; its target is then left unset.
    for (const int id : master.Ids()) {
        const ListedItem& item = *master.Find(id);
        ExchangeUnit unit;
        unit.id = id;
        unit.source = ExchangedItemText(item);
        if (const ListedItem* translated = translation.Find(id))
            unit.target = ExchangedItemText(*translated);
        if (item.line)
            unit.locations.append({exchange.original, item.line});
        // What gettext takes for a C format: printf conversions, no "%(name)s"
        // (Python's) and no "%" that begins nothing.
        const Placeholders placeholders =
            unit.source.find('%') == std::string::npos ? Placeholders() : PlaceholdersOf(unit.source);
        unit.numberedFormat = !placeholders.numbered.empty();
        // A text with both "%1" and "%s" counts as numbered only, so the two flags are never set
        // together. conversion[1] is the character after the "%", which is "(" in "%(name)s".
        unit.printfFormat = !unit.numberedFormat && !placeholders.printf.empty() && !placeholders.lonePercent
                            && std::none_of(placeholders.printf.begin(), placeholders.printf.end(),
                                            [](const std::string& conversion) { return conversion[1] == '('; });
        exchange.units.push_back(std::move(unit));
    }
    return exchange;
}

std::optional<ImportOutcome> ImportTranslation(const ExchangeDocument& exchange, const QString& exchangePath,
                                               const LanguageFile& master, const LanguageFile* before,
                                               XMLLanguages& translation, bool acceptChangedSource,
                                               QStringList& diagnostics)
{
    const auto say = [&](const ExchangeUnit& unit, const QString& what) {
        const QString where = unit.line ? exchangePath + QLatin1Char(':') + QString::number(unit.line) : exchangePath;
        diagnostics.append(where + QStringLiteral(": ") + what);
    };
    const UnitResolver resolver(master);
    // Runs parallel to exchange.units: items[i] is the item of unit i, or empty when the unit
    // names none.
    std::vector<std::optional<int>> items;
    items.reserve(exchange.units.size());
    std::unordered_map<int, const ExchangeUnit*> unitOf;
    bool twice = false;
    for (const ExchangeUnit& unit : exchange.units) {
        items.push_back(resolver.ItemOf(unit));
        if (!items.back())
            continue;
        const auto [at, added] = unitOf.emplace(*items.back(), &unit);
        // emplace keeps the first unit of an id, so each later one is reported with the first
        // one's line. The loop runs on to report all repeats in one go.
        if (!added) {
            say(unit, QStringLiteral("error: item %1 is there twice (also at line %2)").arg(*items.back()).arg(at->second->line));
            twice = true;
        }
    }
    if (twice)
        return std::nullopt;

    // The document holds the texts as read; each is put back as the file
    // spells it, so that the items no unit changes keep their bytes, and
    // one no text is written as keeps what it reads as.
    if (before) {
        for (const ListedItem& item : before->Items()) {
            if (!item.firstOfId)
                continue;
            if (std::string stored = StoredItemText(item); stored != item.text)
                translation.PutItem(*item.id, std::move(stored));
        }
    }
    ImportOutcome outcome;
    for (std::size_t i = 0; i < exchange.units.size(); ++i) {
        const ExchangeUnit& unit = exchange.units[i];
        if (!items[i]) {
            say(unit, QStringLiteral("error: the unit names no item (no msgctxt, resname or location in the master "
                                     "that is an item id), so it is not imported"));
            ++outcome.refused;
            continue;
        }
        const int id = *items[i];
        // Made only for a diagnostic: most units have none.
        const auto item = [id] { return QStringLiteral("item %1: ").arg(id); };
        // An unfinished unit leaves its item as it is and does not count as refused; without a
        // target it is skipped silently.
        if (!unit.finished) {
            if (!unit.target.empty())
                say(unit, QStringLiteral("warning: ") + item() + QStringLiteral("marked unfinished, so not imported"));
            continue;
        }
        const ListedItem* source = master.Find(id);
        const std::string masterText = source ? ExchangedItemText(*source) : std::string();
        std::string target = unit.target;
        // A client that made the master's CR LF line breaks LF made the
        // translation's so too.
        if (source && masterText != unit.source && unit.source.find('\r') == std::string::npos
            && WithLfBreaks(masterText) == unit.source) {
            target = WithCrLfBreaks(target);
        } else if (!source || masterText != unit.source) {
            const QString why = source ? QStringLiteral("the source is not the master's text of the item")
                                       : QStringLiteral("the master has no such item");
            if (!acceptChangedSource) {
                say(unit, QStringLiteral("error: ") + item() + why
                              + QStringLiteral(", so it is not imported (--accept-changed-source imports it)"));
                ++outcome.refused;
                continue;
            }
            say(unit, QStringLiteral("warning: ") + item() + why + QStringLiteral("; imported all the same"));
        }
        // A text as the file has it already keeps its bytes.
        const ListedItem* old = before ? before->Find(id) : nullptr;
        // Compares in the exchanged form, the one the target is in. An equal text is not put
        // again, but still counts as stored below, though it is not in storedTexts.
        if (!old || ExchangedItemText(*old) != target) {
            if (target.empty()) {
                // Only an item with a text is emptied, so an untranslated unit does not add an
                // empty item to the translation.
                if (!translation.ItemText(id).empty())
                    translation.PutItem(id, "");
                continue;
            }
            translation.PutItem(id, StoredText(target));
            outcome.storedTexts.emplace_back(id, target);
        }
        outcome.stored += !target.empty();
    }
    // Reached even when units were refused: the others stay stored, and the caller learns of the
    // refusals from outcome.refused.
    translation.SortById();
    return outcome;
}
