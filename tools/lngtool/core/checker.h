#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <QString>

#include "languagefile.h"
#include "masterchanges.h"

// How much a finding weighs: an error breaks the program that shows the
// text (a placeholder, an access key or a line break gone wrong); a
// warning is a fault a reader sees.
enum class Severity { Warning, Error };

// One check: its name for --disable and the reports, its weight, and what
// it finds, in a line.
struct CheckInfo {
    std::string_view name;
    Severity severity;
    std::string_view summary;
};

// One diagnostic: where, which item, what, and the check that found it.
struct Finding {
    QString file;
    int line = 0;
    // The item's id text; empty for a finding about the whole file.
    std::string item;
    std::string message;
    std::string_view check;

    Severity Weight() const;
};

// Runs the checks that are not switched off over a master and its
// translations.
class Checker {
public:
    // Every check, in the order the manual lists them.
    static const std::vector<CheckInfo>& Checks();
    static const CheckInfo* CheckNamed(std::string_view name);

    explicit Checker(std::set<std::string, std::less<>> disabled);

    // What concerns one file alone: ids, white space the reader drops, form.
    void CheckFile(LanguageFile& file, std::vector<Finding>& findings) const;
    struct TextFinding {
        std::string_view check;
        std::string message;
    };
    // What the checks of a text beside its master's find, for a translated
    // text: neither checks of ids and form nor the stale check.
    std::vector<TextFinding> CompareTexts(std::string_view master, std::string_view translation) const;

    // What concerns a translation beside its master, and with `changes`
    // (those of the master since an older version) its stale items.
    void CheckTranslation(const LanguageFile& master, const LanguageFile& translation, std::vector<Finding>& findings,
                          const MasterChanges* changes = nullptr) const;

private:
    bool Enabled(std::string_view check) const { return !m_disabled.contains(check); }
    void CheckIds(const LanguageFile& file, std::vector<Finding>& findings) const;
    void CheckCanonicalForm(LanguageFile& file, std::vector<Finding>& findings) const;
    void CheckItemPair(const LanguageFile& translation, const ListedItem& item, const std::string& masterText,
                       std::vector<Finding>& findings) const;
    void CheckStale(const LanguageFile& translation, const ListedItem& item, const MasterChanges& changes,
                    std::vector<Finding>& findings) const;

    std::set<std::string, std::less<>> m_disabled;
};
