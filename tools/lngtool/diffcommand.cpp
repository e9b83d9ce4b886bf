/*
 * Compares two versions of a master and prints a line for each added, changed or removed item,
 * naming the translations it concerns. RunDiff reads both masters first and puts their differences
 * into a map keyed by item id. NoteTranslation then adds the path of each readable translation to
 * the entries that affect it, and printing waits until all have been through. The entries point
 * into the master files, so both must stay alive until the listing is out.
 */
#include <map>

#include "commandline.h"
#include "commands.h"
#include "masterchanges.h"
#include "readahead.h"
#include "textfeatures.h"

namespace {

enum class Change { Added, Changed, Removed };

// One line of the listing: where the item stands, what became of it, and
// the translations it concerns.
struct ListedChange {
    Change change;
    // Not owned: the old master for a removed item, the new one otherwise, so that the line number
    // comes from a version that has the item.
    const LanguageFile* file;
    QStringList translations;
};

QString Text(const LanguageFile& file, int id)
{
    return QString::fromStdString(ShownText(file.Text(id)));
}

QString Described(int id, const ListedChange& listed, const MasterChanges& changes)
{
    const ListedItem* item = listed.file->Find(id);
    QString line =
        listed.file->Path() + QLatin1Char(':') + QString::number(item ? item->line : 0) + QStringLiteral(": ");
    switch (listed.change) {
    case Change::Added:
        line += QStringLiteral("added item %1: %2").arg(id).arg(Text(changes.Current(), id));
        if (!listed.translations.isEmpty())
            line += QStringLiteral("; to translate in ") + listed.translations.join(QStringLiteral(", "));
        break;
    case Change::Changed:
        // Both texts go in through one arg call. Chained calls would let an old text such as "%1
        // files" have its own %1 replaced by the new text.
        line += QStringLiteral("changed item %1: %2 -> %3")
                    .arg(id)
                    .arg(Text(changes.Old(), id), Text(changes.Current(), id));
        if (!listed.translations.isEmpty())
            line += QStringLiteral("; stale in ") + listed.translations.join(QStringLiteral(", "));
        break;
    case Change::Removed:
        line += QStringLiteral("removed item %1: %2").arg(id).arg(Text(changes.Old(), id));
        if (!listed.translations.isEmpty())
            line += QStringLiteral("; obsolete in ") + listed.translations.join(QStringLiteral(", "));
        break;
    }
    return line;
}

// Which changes concern `translation`: an added item it has not
// translated, a changed one it has, a removed one it still holds.
void NoteTranslation(const LanguageFile& translation, std::map<int, ListedChange>& listing)
{
    for (auto& [id, listed] : listing) {
        const bool translated = !translation.Text(id).empty();
        // An empty text counts as untranslated, so it makes an added item concern the translation
        // and a changed one not. A removed item is looked up with Find instead, as an entry with
        // an empty text is obsolete too.
        const bool concerned = listed.change == Change::Added     ? !translated
                               : listed.change == Change::Changed ? translated
                                                                  : translation.Find(id) != nullptr;
        if (concerned)
            listed.translations.append(translation.Path());
    }
}

} // namespace

int RunDiff(const QStringList& arguments)
{
    const CommandForm form{.name = QStringLiteral("diff"),
                           .operands = QStringLiteral("OLD_MASTER NEW_MASTER [TRANSLATION]..."),
                           .summary = QStringLiteral("Lists the items added, removed and changed between two versions "
                                                     "of a master, and the translations each concerns; ends with "
                                                     "status 1 when there are any."),
                           .options = {},
                           .minimumOperands = 2,
                           .maximumOperands = CommandForm::kAnyNumber};
    QCommandLineParser parser;
    if (const std::optional<int> status = ParseCommandLine(parser, arguments, form))
        return *status;
    const QStringList operands = parser.positionalArguments();
    // A pattern such as *.lng can name the masters again; they are taken out so that neither is
    // treated as a translation.
    const QStringList translations = WithoutMaster(operands[0], WithoutMaster(operands[1], operands.mid(2)));
    // Next hands the files out in this order, so the masters must lead and the two calls below
    // must keep their sequence.
    ReadAhead files(operands.mid(0, 2) + translations);
    const ReadAhead::Read old = files.Next();
    const ReadAhead::Read current = files.Next();
    // Looks at both masters before giving up, so one run reports both when neither can be read.
    for (const ReadAhead::Read* master : {&old, &current}) {
        if (!master->file)
            ReportUnreadable(master->path, master->reason);
    }
    if (!old.file || !current.file)
        return kTrouble;

    const MasterChanges changes(*old.file, *current.file);
    // Sorted by id, so added, changed and removed items come out mixed in item order and not
    // grouped by kind.
    std::map<int, ListedChange> listing;
    for (const int id : changes.Added())
        listing.emplace(id, ListedChange{Change::Added, current.file.get(), {}});
    for (const int id : changes.Changed())
        listing.emplace(id, ListedChange{Change::Changed, current.file.get(), {}});
    for (const int id : changes.Removed())
        listing.emplace(id, ListedChange{Change::Removed, old.file.get(), {}});
    // The listing takes only a translation's path, so no entry depends on that file staying in
    // memory.
    const bool allRead = ForEachReadable(
        files, [&](const ReadAhead::Read& translation) { NoteTranslation(*translation.file, listing); });
    for (const auto& [id, listed] : listing)
        Out() << Described(id, listed, changes) << "\n";
    Out() << Qt::flush;
    // An unreadable translation outranks findings in the status, because the lines above may then
    // lack its name.
    if (!allRead)
        return kTrouble;
    return changes.Any() ? kFindings : kClean;
}
