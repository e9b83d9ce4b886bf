#pragma once

#include <unordered_set>
#include <vector>

#include "languagefile.h"

// What changed between an older version of a master and the current one:
// the items added, removed, and those whose text is another now. A
// translation of a changed item was made for the older text.
class MasterChanges {
public:
    // Both files must outlive the changes.
    MasterChanges(const LanguageFile& old, const LanguageFile& current);

    const LanguageFile& Old() const { return m_old; }
    const LanguageFile& Current() const { return m_current; }
    // In the current master's order.
    const std::vector<int>& Added() const { return m_added; }
    const std::vector<int>& Changed() const { return m_changed; }
    // In the old master's order.
    const std::vector<int>& Removed() const { return m_removed; }
    bool TextChanged(int id) const { return m_changedIds.contains(id); }
    bool Any() const { return !m_added.empty() || !m_changed.empty() || !m_removed.empty(); }

private:
    const LanguageFile& m_old;
    const LanguageFile& m_current;
    std::vector<int> m_added;
    std::vector<int> m_changed;
    std::vector<int> m_removed;
    std::unordered_set<int> m_changedIds;
};
