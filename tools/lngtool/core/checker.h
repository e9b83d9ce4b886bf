#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <QString>

#include "languagefile.h"

// One diagnostic: where, which item, what, and the check that found it.
struct Finding {
    QString file;
    int line = 0;
    // The item's id text; empty for a finding about the whole file.
    std::string item;
    std::string message;
    std::string_view check;

    // "FILE:LINE: warning: item ID: MESSAGE [CHECK]", the compiler form that
    // editors and CI annotate.
    QString Formatted() const;
};

// Runs the checks that are not switched off over a master and its
// translations.
class Checker {
public:
    // Every check by name, in the order the manual lists them.
    static const std::vector<std::string_view>& CheckNames();

    explicit Checker(std::set<std::string, std::less<>> disabled);

    // What concerns one file alone: ids, white space the reader drops, form.
    void CheckFile(LanguageFile& file, std::vector<Finding>& findings) const;
    // What concerns a translation beside its master.
    void CheckTranslation(const LanguageFile& master, const LanguageFile& translation,
                          std::vector<Finding>& findings) const;

private:
    bool Enabled(std::string_view check) const { return !m_disabled.contains(check); }
    void CheckIds(const LanguageFile& file, std::vector<Finding>& findings) const;
    void CheckCanonicalForm(LanguageFile& file, std::vector<Finding>& findings) const;
    void CheckItemPair(const LanguageFile& translation, const ListedItem& item, const std::string& masterText,
                       std::vector<Finding>& findings) const;

    std::set<std::string, std::less<>> m_disabled;
};
