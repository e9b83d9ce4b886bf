/*
 * Judges language files by named checks and collects a finding for each fault. CheckFile looks at
 * one file by itself: its ids, its white space and its canonical form. CheckTranslation matches a
 * translation's items to the master's by id and sends each pair of texts through CompareTexts,
 * which runs the functions listed in PairChecks(); each gives a message, or nothing when the pair
 * is in order. The name of a check ties the parts together: it stands in the table of Checks(), in
 * the set of disabled checks and in the finding, whose severity is looked up by it.
 */
#include "checker.h"

#include <functional>
#include <optional>
#include <unordered_map>

#include "regularfile.h"
#include "textconversion.h"
#include "textfeatures.h"

namespace {

// These names are what --disable takes and what findings carry. Each views a string literal, so it
// stays valid for the whole run. A new check also needs a row in Checks(): without one --disable
// refuses its name, and Finding::Weight falls back to Warning.
constexpr std::string_view kPlaceholders = "placeholders";
constexpr std::string_view kAccessKeys = "access-keys";
constexpr std::string_view kLineBreaks = "line-breaks";
constexpr std::string_view kEdgeSpaces = "edge-spaces";
constexpr std::string_view kCondensedSpaces = "condensed-spaces";
constexpr std::string_view kEndPunctuation = "end-punctuation";
constexpr std::string_view kNumbers = "numbers";
constexpr std::string_view kAddresses = "addresses";
constexpr std::string_view kBrackets = "brackets";
constexpr std::string_view kQuotes = "quotes";
constexpr std::string_view kUntranslated = "untranslated";
constexpr std::string_view kEmptyMaster = "empty-master";
constexpr std::string_view kStale = "stale";
constexpr std::string_view kObsolete = "obsolete";
constexpr std::string_view kRepeatedId = "repeated-id";
constexpr std::string_view kIdForm = "id-form";
constexpr std::string_view kCanonicalForm = "canonical-form";

// For messages: "%s" and "%d" give "%s %d", and an empty list gives "none", so that the sentence
// around it still reads.
std::string Joined(const std::vector<std::string>& parts)
{
    if (parts.empty())
        return "none";
    std::string joined;
    for (const std::string& part : parts)
        joined += (joined.empty() ? "" : " ") + part;
    return joined;
}

// Gives "1 line break", but "0 line breaks" and "2 line breaks"; `what` has to be a word whose
// plural just adds an "s".
std::string Counted(int count, std::string_view what)
{
    return std::to_string(count) + " " + std::string(what) + (count == 1 ? "" : "s");
}

using PairCheck = std::function<std::optional<std::string>(std::string_view master, std::string_view translation)>;

std::optional<std::string> ComparePlaceholders(std::string_view masterText, std::string_view translationText)
{
    // Copies of its own, as the lists may be sorted below.
    Placeholders master = PlaceholdersOf(masterText);
    Placeholders translation = PlaceholdersOf(translationText);
    // Positional and named conversions ("%2$s", "%(name)s") may come in any
    // order.
    const auto positional = [](const std::vector<std::string>& list) {
        // find_first_of looks for either character, "$" or "(", and not for the two together.
        return std::any_of(list.begin(), list.end(),
                           [](const std::string& p) { return p.find_first_of("$(") != p.npos; });
    };
    // A master counts as a printf format when it has a conversion or a "%%". In any other text a
    // lone percent sign is ordinary and is not looked at.
    const bool printfFormat = !master.printf.empty() || master.doubledPercent;
    // One such conversion on either side is enough to sort both lists, after which "%2$s %1$s"
    // matches "%1$s %2$s". Without one the order counts: plain conversions take their arguments in
    // turn, so "%d %s" in place of "%s %d" would read the wrong ones.
    if (positional(master.printf) || positional(translation.printf)) {
        std::sort(master.printf.begin(), master.printf.end());
        std::sort(translation.printf.begin(), translation.printf.end());
    }
    // The first difference ends the comparison, so a pair of texts gives one placeholder message
    // at most, even if the numbered or named ones differ as well.
    if (master.printf != translation.printf)
        return "printf placeholders differ: the master has " + Joined(master.printf) + ", the translation "
               + Joined(translation.printf);
    if (master.numbered != translation.numbered)
        return "numbered placeholders differ: the master has " + Joined(master.numbered) + ", the translation "
               + Joined(translation.numbered);
    if (master.named != translation.named)
        return "placeholders differ: the master has " + Joined(master.named) + ", the translation "
               + Joined(translation.named);
    // In a printf format a percent sign is "%%"; a lone one takes the
    // characters after it for a conversion.
    if (printfFormat && !master.lonePercent && translation.lonePercent)
        return "the translation has a lone \"%\" where the master is a printf format, which writes a percent sign "
               "\"%%\"";
    return std::nullopt;
}

std::optional<std::string> CompareAccessKeys(std::string_view master, std::string_view translation)
{
    const int masterKeys = AccessKeyCount(master);
    const int translationKeys = AccessKeyCount(translation);
    if (masterKeys != translationKeys)
        return "the master marks " + Counted(masterKeys, "access key") + " with \"&\", the translation "
               + std::to_string(translationKeys);
    // Reached when the counts are equal, so this catches a translation that repeats the master's
    // own fault: two marks on both sides pass the test above and are reported here.
    if (translationKeys > 1)
        return "the translation marks " + std::to_string(translationKeys)
               + " access keys with \"&\"; a text has one at most (\"&&\" is a literal \"&\")";
    return std::nullopt;
}

std::optional<std::string> CompareLineBreaks(std::string_view master, std::string_view translation)
{
    const int masterBreaks = LineBreakCount(master);
    const int translationBreaks = LineBreakCount(translation);
    if (masterBreaks != translationBreaks)
        return "the master has " + Counted(masterBreaks, "line break") + ", the translation "
               + std::to_string(translationBreaks);
    // Looked at once the counts agree, and just when the master is free of lone LF and CR. A
    // master that has one itself sets no form for the translation to keep.
    if (!HasBareLineBreak(master) && HasBareLineBreak(translation))
        return "a line break of the translation is a lone LF or CR where the master has CR LF";
    return std::nullopt;
}

std::optional<std::string> CompareEdgeSpaces(std::string_view master, std::string_view translation)
{
    // Compares the characters and not just how many there are, so a tab in place of a space is a
    // difference. Trailing spaces are reached only when the leading ones agree.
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
    // Languages soften an exclamation to a full stop, and the other way round.
    const auto exclamationOrStop = [](std::string_view end) { return end == "!" || end == "."; };
    // "Done!" against "Fertig." passes, and so does the reverse. "?" has no such partner and must
    // be matched exactly.
    if (masterEnd == translationEnd || (exclamationOrStop(masterEnd) && exclamationOrStop(translationEnd)))
        return std::nullopt;
    // Lets the mark be missing altogether where EndsSentencesUnmarked holds for the translation.
    // This covers a master ending in "!" or "." and no other mark, so a lost "?" or ":" is still
    // reported.
    if (exclamationOrStop(masterEnd) && translationEnd.empty() && EndsSentencesUnmarked(translation))
        return std::nullopt;
    return "end punctuation differs: the master ends with " + ShownText(masterEnd) + ", the translation with "
           + ShownText(translationEnd);
}

std::optional<std::string> CompareNumbers(std::string_view master, std::string_view translation)
{
    const std::vector<std::string> masterNumbers = Numbers(master);
    const std::vector<std::string> translationNumbers = Numbers(translation);
    // The lists match when they agree in length, order and spelling as Numbers gives them.
    // CompareAddresses goes by the same rule.
    if (masterNumbers == translationNumbers)
        return std::nullopt;
    return "numbers differ: the master has " + Joined(masterNumbers) + ", the translation " + Joined(translationNumbers);
}

std::optional<std::string> CompareAddresses(std::string_view master, std::string_view translation)
{
    const std::vector<std::string> masterAddresses = Addresses(master);
    const std::vector<std::string> translationAddresses = Addresses(translation);
    if (masterAddresses == translationAddresses)
        return std::nullopt;
    return "URLs or e-mail addresses differ: the master has " + Joined(masterAddresses) + ", the translation "
           + Joined(translationAddresses);
}

std::optional<std::string> CompareBrackets(std::string_view master, std::string_view translation)
{
    // Judged only when the master's own brackets pair up. A master with a lone ")" would otherwise
    // bring a finding on each translation that follows it faithfully.
    if (!BracketsBalanced(master) || BracketsBalanced(translation))
        return std::nullopt;
    return "the brackets of the translation do not pair up, as the master's do";
}

std::optional<std::string> CompareQuotes(std::string_view master, std::string_view translation)
{
    // The same condition as for brackets: a master whose own marks do not pair up sets no
    // standard.
    if (!QuotesBalanced(master) || QuotesBalanced(translation))
        return std::nullopt;
    return "the quotation marks of the translation do not pair up, as the master's do";
}

std::optional<std::string> CompareUntranslated(std::string_view master, std::string_view translation)
{
    // Equal texts alone are not enough: WorthTranslating must also accept the master, so a text it
    // turns down may stay the same in the translation.
    if (master != translation || !WorthTranslating(master))
        return std::nullopt;
    return "the translation is the master's text; it looks untranslated";
}

// Standard input has only "-" for a path, which would mean nothing in the message, so a phrase
// takes its place.
std::string OlderMasterName(const MasterChanges& changes)
{
    const QString& path = changes.Old().Path();
    return path == QLatin1String(kStandardStream) ? "the older master" : path.toStdString();
}

// Keeps the name beside the function, so that CompareTexts can pass over a disabled check without
// calling it.
struct NamedPairCheck {
    std::string_view name;
    PairCheck check;
};

// The order of the rows is the order in which the findings of one item appear. Only checks that
// need nothing but the two texts belong here; stale and obsolete, for example, need the files and
// are made elsewhere.
const std::vector<NamedPairCheck>& PairChecks()
{
    static const std::vector<NamedPairCheck> checks{
        {kPlaceholders, ComparePlaceholders},     {kAccessKeys, CompareAccessKeys}, {kLineBreaks, CompareLineBreaks},
        {kEdgeSpaces, CompareEdgeSpaces},         {kEndPunctuation, CompareEndPunctuation},
        {kNumbers, CompareNumbers},               {kAddresses, CompareAddresses},   {kBrackets, CompareBrackets},
        {kQuotes, CompareQuotes},                 {kUntranslated, CompareUntranslated},
    };
    return checks;
}

} // namespace

// The severity is not held in the finding but looked up by name in Checks(), so changing a row
// there changes all findings of that check. A name without a row weighs as a warning.
Severity Finding::Weight() const
{
    const CheckInfo* info = Checker::CheckNamed(check);
    return info ? info->severity : Severity::Warning;
}

// The order here is the one in which the message about an unknown --disable name lists the checks.
// The vector is const and lives until the program ends, so the pointers CheckNamed gives into it
// stay valid.
const std::vector<CheckInfo>& Checker::Checks()
{
    using enum Severity;
    static const std::vector<CheckInfo> checks{
        {kPlaceholders, Error, "The placeholders of the translation differ from the master's."},
        {kAccessKeys, Error, "The access keys marked with \"&\" differ, or the translation marks more than one."},
        {kLineBreaks, Error, "The line breaks differ in number or in form (CR LF or a lone LF)."},
        {kEdgeSpaces, Warning, "The spaces or tabs at the start or the end differ."},
        {kCondensedSpaces, Warning, "The file holds white space that reading silently removes."},
        {kEndPunctuation, Warning, "The texts end in different punctuation."},
        {kNumbers, Warning, "The numbers of the translation differ from the master's."},
        {kAddresses, Warning, "The URLs or e-mail addresses of the translation differ from the master's."},
        {kBrackets, Warning, "The brackets of the translation do not pair up."},
        {kQuotes, Warning, "The quotation marks of the translation do not pair up."},
        {kUntranslated, Warning, "The translation is the master's text."},
        {kEmptyMaster, Warning, "The master's text is empty and the translation's is not."},
        {kStale, Warning, "The master's text changed since the older master the translation was made for."},
        {kObsolete, Warning, "The translation has an id that the master does not have."},
        {kRepeatedId, Warning, "An id stands on more than one item."},
        {kIdForm, Warning, "An id is not in plain decimal form, so no lookup finds the item."},
        {kCanonicalForm, Warning, "The file is not in the canonical sorted form."},
    };
    return checks;
}

// Gives null for an unknown name, which is how the command line tells a misspelt --disable. The
// match is exact, including case.
const CheckInfo* Checker::CheckNamed(std::string_view name)
{
    const std::vector<CheckInfo>& checks = Checks();
    const auto found =
        std::find_if(checks.begin(), checks.end(), [name](const CheckInfo& check) { return check.name == name; });
    return found == checks.end() ? nullptr : &*found;
}

// The names are taken as they come; the check command has compared them with Checks() before it
// gets here.
Checker::Checker(std::set<std::string, std::less<>> disabled) : m_disabled(std::move(disabled)) {}

void Checker::CheckFile(LanguageFile& file, std::vector<Finding>& findings) const
{
    // Called without asking Enabled, because it makes two checks that can be switched off
    // separately and asks for each one itself.
    CheckIds(file, findings);
    if (Enabled(kCondensedSpaces)) {
        for (const ListedItem& item : file.Items()) {
            // Looks at item.written and not at item.text, the form that is compared with the
            // master: white space that reading removes has to be looked for in what the file
            // holds.
            if (std::optional<std::string> loss = CondensingLoss(item.written))
                findings.push_back({file.Path(), item.line, item.idText, std::move(*loss), kCondensedSpaces});
        }
    }
    if (Enabled(kCanonicalForm))
        CheckCanonicalForm(file, findings);
}

void Checker::CheckIds(const LanguageFile& file, std::vector<Finding>& findings) const
{
    // The line of the first item for each id, which the message about a repeat points to. This
    // relies on Items() giving the first item before its repeats.
    std::unordered_map<int, int> firstLine;
    for (const ListedItem& item : file.Items()) {
        // Three cases follow, and their order matters: an item without a proper id, the first item
        // of an id, and a repeat. The later two read *item.id, which is valid only once this case
        // is ruled out.
        if (!item.id) {
            if (!Enabled(kIdForm))
                continue;
            // The number that the odd spelling reads as decides the consequence. Should "007" read
            // as 7 while the file also has a proper item 7, a lookup of 7 finds that other item,
            // and the message says so.
            const int number = ReadItemId(item.idText.c_str());
            std::string consequence = file.Find(number)
                                          ? "lookups find item " + std::to_string(number) + " instead"
                                          : std::string("sorting leaves it in front of the sorted items");
            findings.push_back({file.Path(), item.line, "\"" + item.idText + "\"",
                                "the id is not in the plain decimal form, so no lookup finds this item; " + consequence,
                                kIdForm});
        } else if (item.firstOfId) {
            // Noted whether or not repeated-id is enabled; an id that stands once is simply never
            // asked for again.
            firstLine.emplace(*item.id, item.line);
        } else if (Enabled(kRepeatedId)) {
            findings.push_back({file.Path(), item.line, item.idText,
                                "the id is repeated (first on line " + std::to_string(firstLine[*item.id])
                                    + "); lookups find only the first",
                                kRepeatedId});
        }
    }
}

void Checker::CheckCanonicalForm(LanguageFile& file, std::vector<Finding>& findings) const
{
    const std::optional<QByteArray> canonical = file.CanonicalBytes();
    // Without the canonical bytes there is nothing to compare, and silence would look like a file
    // in good order. The finding goes on the root element's line and names no item.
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
    // Counts the bytes that both forms share from the start: "abc" against "abd" gives 2. The size
    // tests also end the loop when one form is the beginning of the other, and `differs` is then
    // the length of the shorter, which may be one past the last byte of the file.
    while (differs < bytes.size() && differs < canonical->size() && bytes[differs] == (*canonical)[differs])
        ++differs;
    const int line = file.LineAt(differs);
    std::string item;
    // Names the item that belongs to the differing line, the last one if several share it. The
    // name stays empty when no item has that line.
    for (const ListedItem& listed : file.Items()) {
        if (listed.line == line)
            item = listed.idText;
    }
    findings.push_back({file.Path(), line, item,
                        "the file is not in the canonical sorted form (first difference on this line); "
                        "\"lngtool fmt\" writes it as the editor saves it",
                        kCanonicalForm});
}

void Checker::CheckTranslation(const LanguageFile& master, const LanguageFile& translation,
                               std::vector<Finding>& findings, const MasterChanges* changes) const
{
    for (const ListedItem& item : translation.Items()) {
        // Lookups find only the first item of an id, so repeats are never shown and are not
        // compared. This also guards *item.id below, provided that firstOfId is set only on items
        // that have an id.
        if (!item.firstOfId)
            continue;
        // Comes before the test for an empty text, so an obsolete item is reported even when it
        // holds nothing.
        if (!master.Find(*item.id)) {
            if (Enabled(kObsolete))
                findings.push_back(
                    {translation.Path(), item.line, item.idText, "the master has no such item (obsolete)", kObsolete});
            continue;
        }
        // An empty text has nothing to compare yet. Without this line an item still to be
        // translated would bring findings for missing placeholders, punctuation and more, and
        // could be called stale.
        if (item.text.empty())
            continue;
        CheckItemPair(translation, item, master.Text(*item.id), findings);
        // Null when there is no older master to compare with. A stale text is reported in addition
        // to whatever the comparison of the pair has found.
        if (changes)
            CheckStale(translation, item, *changes, findings);
    }
}

// Works on two bare texts and knows no file, so its results hold just a check's name and a
// message; CheckItemPair adds the path, the line and the id.
std::vector<Checker::TextFinding> Checker::CompareTexts(std::string_view master, std::string_view translation) const
{
    std::vector<TextFinding> found;
    // An empty master gives one finding at most. The comparisons below would report the same fault
    // several times over, once for each feature that the translation has and the master lacks.
    if (master.empty()) {
        if (Enabled(kEmptyMaster) && !translation.empty())
            found.push_back({kEmptyMaster, "the master's text is empty, the translation's is not"});
        return found;
    }
    // Does not stop at the first fault: a translation with a wrong number and an unpaired bracket
    // gets a finding for each.
    for (const NamedPairCheck& check : PairChecks()) {
        if (!Enabled(check.name))
            continue;
        if (std::optional<std::string> message = check.check(master, translation))
            found.push_back({check.name, std::move(*message)});
    }
    return found;
}

void Checker::CheckItemPair(const LanguageFile& translation, const ListedItem& item, const std::string& masterText,
                            std::vector<Finding>& findings) const
{
    // The loop keeps the returned vector alive until it ends, so its messages can be moved out
    // instead of copied.
    for (TextFinding& found : CompareTexts(masterText, item.text))
        findings.push_back({translation.Path(), item.line, item.idText, std::move(found.message), found.check});
}

void Checker::CheckStale(const LanguageFile& translation, const ListedItem& item, const MasterChanges& changes,
                         std::vector<Finding>& findings) const
{
    // A disabled check never asks for the comparison of the two masters. TextChanged goes by id,
    // so the caller passes only items that have one.
    if (!Enabled(kStale) || !changes.TextChanged(*item.id))
        return;
    // The finding stands on the translation's line, where the work has to be done, and quotes the
    // older master's text so that the translator can see what the present translation was made
    // from.
    findings.push_back({translation.Path(), item.line, item.idText,
                        "the master's text changed since " + OlderMasterName(changes) + " (it was "
                            + ShownText(changes.Old().Text(*item.id)) + "); the translation was made for that",
                        kStale});
}
