/*
 * Finds faults in language files and describes each as a finding, appended to a vector the caller
 * owns. One path looks at a file alone: its ids, its white space and its sorted form. The other
 * walks a translation's items, looks each up in the master and runs a table of comparison
 * functions over the two texts, each giving a message or nothing. The set of switched-off names is
 * the only state and is not changed after construction, so the two paths do not depend on each
 * other's results.
 */
#include "checker.h"

#include <functional>
#include <optional>
#include <unordered_map>

#include "itemspans.h"
#include "textconversion.h"
#include "textfeatures.h"

namespace {

// Each name serves as the value `--disable` accepts and as the tag printed in brackets. They view
// string literals, which last as long as the program, so a finding can keep a view without owning
// the text.
constexpr std::string_view kPlaceholders = "placeholders";
constexpr std::string_view kAccessKeys = "access-keys";
constexpr std::string_view kLineBreaks = "line-breaks";
constexpr std::string_view kEdgeSpaces = "edge-spaces";
constexpr std::string_view kCondensedSpaces = "condensed-spaces";
constexpr std::string_view kEndPunctuation = "end-punctuation";
constexpr std::string_view kObsolete = "obsolete";
constexpr std::string_view kRepeatedId = "repeated-id";
constexpr std::string_view kIdForm = "id-form";
constexpr std::string_view kCanonicalForm = "canonical-form";

std::string Joined(const std::vector<std::string>& parts)
{
    // An empty list needs a word of its own, or the message would break off after "the master
    // has".
    if (parts.empty())
        return "none";
    std::string joined;
    for (const std::string& part : parts)
        joined += (joined.empty() ? "" : " ") + part;
    return joined;
}

std::string Quoted(std::string_view text)
{
    if (text.empty())
        return "nothing";
    // Appended in turn: GCC 12 warns falsely of overlap for a literal put in
    // front of a temporary string.
    std::string quoted = "\"";
    quoted.append(text).append("\"");
    return quoted;
}

// Adds the plural "s" for every count but 1: "1 space", "0 spaces", "2 spaces".
std::string Counted(int count, std::string_view what)
{
    return std::to_string(count) + " " + std::string(what) + (count == 1 ? "" : "s");
}

using PairCheck = std::function<std::optional<std::string>(std::string_view master, std::string_view translation)>;

// Without positions the order counts, because printf takes its arguments in turn: "%s %d" against
// "%d %s" is a difference. A printf difference returns at once, so numbered placeholders are
// compared only when the printf ones agree.
std::optional<std::string> ComparePlaceholders(std::string_view master, std::string_view translation)
{
    std::vector<std::string> masterPrintf = PrintfPlaceholders(master);
    std::vector<std::string> translationPrintf = PrintfPlaceholders(translation);
    // Positional conversions ("%2$s") may come in any order.
    const auto positional = [](const std::vector<std::string>& list) {
        return std::any_of(list.begin(), list.end(), [](const std::string& p) { return p.find('$') != p.npos; });
    };
    // One positional conversion on either side is enough to sort both lists. "%1$s %2$d" and "%2$d
    // %1$s" then compare equal, while "%s" against "%1$s" still differs, since the texts
    // themselves are compared.
    if (positional(masterPrintf) || positional(translationPrintf)) {
        std::sort(masterPrintf.begin(), masterPrintf.end());
        std::sort(translationPrintf.begin(), translationPrintf.end());
    }
    if (masterPrintf != translationPrintf)
        return "printf placeholders differ: the master has " + Joined(masterPrintf) + ", the translation "
               + Joined(translationPrintf);
    const std::vector<std::string> masterNumbered = NumberedPlaceholders(master);
    const std::vector<std::string> translationNumbered = NumberedPlaceholders(translation);
    if (masterNumbered != translationNumbered)
        return "numbered placeholders differ: the master has " + Joined(masterNumbered) + ", the translation "
               + Joined(translationNumbered);
    return std::nullopt;
}

std::optional<std::string> CompareAccessKeys(std::string_view master, std::string_view translation)
{
    const int masterKeys = AccessKeyCount(master);
    const int translationKeys = AccessKeyCount(translation);
    if (masterKeys != translationKeys)
        return "the master marks " + Counted(masterKeys, "access key") + " with \"&\", the translation "
               + std::to_string(translationKeys);
    // Reached only with equal counts, so this catches a master and a translation that both mark,
    // say, two keys. One against two has already returned above.
    if (translationKeys > 1)
        return "the translation marks " + std::to_string(translationKeys)
               + " access keys with \"&\"; a text has one at most (\"&&\" is a literal \"&\")";
    return std::nullopt;
}

// Compares the number of breaks only; a translation may put them elsewhere in the text.
std::optional<std::string> CompareLineBreaks(std::string_view master, std::string_view translation)
{
    const int masterBreaks = LineBreakCount(master);
    const int translationBreaks = LineBreakCount(translation);
    if (masterBreaks == translationBreaks)
        return std::nullopt;
    return "the master has " + Counted(masterBreaks, "line break") + ", the translation "
           + std::to_string(translationBreaks);
}

// Gives one message at most: when both ends differ, the leading spaces are reported and the
// trailing ones show up only after those are put right.
std::optional<std::string> CompareEdgeSpaces(std::string_view master, std::string_view translation)
{
    if (LeadingSpaces(master) != LeadingSpaces(translation))
        return "leading spaces differ: the master starts with " + Counted(int(LeadingSpaces(master).size()), "space")
               + ", the translation with " + std::to_string(LeadingSpaces(translation).size());
    if (TrailingSpaces(master) != TrailingSpaces(translation))
        return "trailing spaces differ: the master ends with " + Counted(int(TrailingSpaces(master).size()), "space")
               + ", the translation with " + std::to_string(TrailingSpaces(translation).size());
    return std::nullopt;
}

std::optional<std::string> CompareEndPunctuation(std::string_view master, std::string_view translation)
{
    const std::string_view masterEnd = EndPunctuation(master);
    const std::string_view translationEnd = EndPunctuation(translation);
    if (masterEnd == translationEnd)
        return std::nullopt;
    return "end punctuation differs: the master ends with " + Quoted(masterEnd) + ", the translation with "
           + Quoted(translationEnd);
}

struct NamedPairCheck {
    std::string_view name;
    PairCheck check;
};

// The order of this table is the order of an item's messages, which the stable sort in the check
// command keeps. A check added here also needs its name in `CheckNames`, or `--disable` refuses
// it.
const std::vector<NamedPairCheck>& PairChecks()
{
    static const std::vector<NamedPairCheck> checks{
        {kPlaceholders, ComparePlaceholders},     {kAccessKeys, CompareAccessKeys},
        {kLineBreaks, CompareLineBreaks},         {kEdgeSpaces, CompareEdgeSpaces},
        {kEndPunctuation, CompareEndPunctuation},
    };
    return checks;
}

} // namespace

QString Finding::Formatted() const
{
    QString text = file + QLatin1Char(':') + QString::number(line) + QStringLiteral(": warning: ");
    // A finding about the whole file has no item, and its line goes straight from "warning: " to
    // the message.
    if (!item.empty())
        text += QStringLiteral("item ") + QString::fromStdString(item) + QStringLiteral(": ");
    return text + QString::fromStdString(message) + QStringLiteral(" [") + QLatin1String(check.data(), check.size())
           + QLatin1Char(']');
}

const std::vector<std::string_view>& Checker::CheckNames()
{
    static const std::vector<std::string_view> names{kPlaceholders,    kAccessKeys,     kLineBreaks, kEdgeSpaces,
                                                     kCondensedSpaces, kEndPunctuation, kObsolete,   kRepeatedId,
                                                     kIdForm,          kCanonicalForm};
    return names;
}

Checker::Checker(std::set<std::string, std::less<>> disabled) : m_disabled(std::move(disabled)) {}

// Appends findings check by check, not by line; a caller that wants line order has to sort them.
// The file is not const because building the canonical form needs it so.
void Checker::CheckFile(LanguageFile& file, std::vector<Finding>& findings) const
{
    // Called whatever is switched off, since it serves two checks and tests each name itself.
    CheckIds(file, findings);
    if (Enabled(kCondensedSpaces)) {
        for (const ListedItem& item : file.Items()) {
            if (std::optional<std::string> loss = CondensingLoss(item.written))
                findings.push_back({file.Path(), item.line, item.idText, std::move(*loss), kCondensedSpaces});
        }
    }
    if (Enabled(kCanonicalForm))
        CheckCanonicalForm(file, findings);
}

void Checker::CheckIds(const LanguageFile& file, std::vector<Finding>& findings) const
{
    std::unordered_map<int, int> firstLine;
    for (const ListedItem& item : file.Items()) {
        if (!item.id) {
            if (!Enabled(kIdForm))
                continue;
            // The item has no id, but the number read from its text decides which consequence the
            // message gives: another item may already answer to that number.
            const int number = ReadItemId(item.idText.c_str());
            std::string consequence = file.Find(number)
                                          ? "lookups find item " + std::to_string(number) + " instead"
                                          : "sorting turns it into a separate empty item " + std::to_string(number);
            findings.push_back({file.Path(), item.line, "\"" + item.idText + "\"",
                                "the id is not in the plain decimal form, so no lookup finds this item; " + consequence,
                                kIdForm});
        } else if (item.firstOfId) {
            firstLine.emplace(*item.id, item.line);
        } else if (Enabled(kRepeatedId)) {
            findings.push_back({file.Path(), item.line, item.idText,
                                "the id is repeated (first on line " + std::to_string(firstLine[*item.id])
                                    + "); lookups find only the first, and sorting keeps only its text",
                                kRepeatedId});
        }
    }
}

void Checker::CheckCanonicalForm(LanguageFile& file, std::vector<Finding>& findings) const
{
    const std::optional<QByteArray> canonical = file.CanonicalBytes();
    // A form that cannot be built is reported as a finding of its own, on the root's line, so that
    // the file does not pass as canonical unseen.
    if (!canonical) {
        findings.push_back({file.Path(),
                            file.RootLine(),
                            {},
                            "cannot tell whether the file is in the canonical form: there is no scratch space to "
                            "write that form in",
                            kCanonicalForm});
        return;
    }
    if (*canonical == file.Bytes())
        return;
    const QByteArray& bytes = file.Bytes();
    qsizetype differs = 0;
    // Stops at the first unequal byte or at the end of the shorter text. "abc" against "abcd"
    // stops at 3, which equals the size of the first; `LineAt` accepts such an offset.
    while (differs < bytes.size() && differs < canonical->size() && bytes[differs] == (*canonical)[differs])
        ++differs;
    const std::string_view view(bytes.constData(), std::size_t(bytes.size()));
    const int line = LineAt(view, std::size_t(differs));
    std::string item;
    // Names the item that starts on the differing line, the last one if several do. If none starts
    // there, `item` stays empty and the finding names only the file and line.
    for (const ListedItem& listed : file.Items()) {
        if (listed.line == line)
            item = listed.idText;
    }
    findings.push_back({file.Path(), line, item,
                        "the file is not in the canonical sorted form (first difference on this line); "
                        "\"lngtool fmt\" writes it as the editor saves it",
                        kCanonicalForm});
}

// Walks the translation's items, so an item that only the master has gives no finding.
void Checker::CheckTranslation(const LanguageFile& master, const LanguageFile& translation,
                               std::vector<Finding>& findings) const
{
    for (const ListedItem& item : translation.Items()) {
        // Skips repeats and items without a usable id. The lookups below dereference `item.id` and
        // rely on a first item having one.
        if (!item.firstOfId)
            continue;
        // The item is left out even with the obsolete check off, because there is no master text
        // to compare it with.
        if (!master.Find(*item.id)) {
            if (Enabled(kObsolete))
                findings.push_back(
                    {translation.Path(), item.line, item.idText, "the master has no such item (obsolete)", kObsolete});
            continue;
        }
        // An empty text counts as not yet translated; comparing it would report every placeholder
        // and line break of the master as lost.
        if (!item.text.empty())
            CheckItemPair(translation, item, master.Text(*item.id), findings);
    }
}

void Checker::CheckItemPair(const LanguageFile& translation, const ListedItem& item, const std::string& masterText,
                            std::vector<Finding>& findings) const
{
    // Each enabled check runs whatever the others found, so one item can give up to five findings,
    // all on the item's line.
    for (const NamedPairCheck& check : PairChecks()) {
        if (!Enabled(check.name))
            continue;
        if (std::optional<std::string> message = check.check(masterText, item.text))
            findings.push_back({translation.Path(), item.line, item.idText, std::move(*message), check.name});
    }
}
