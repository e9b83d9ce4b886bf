/*
 * Sorts item ids into added, changed and removed by looking up each file's ids in the other and
 * comparing the texts found.
 */
#include "masterchanges.h"

MasterChanges::MasterChanges(const LanguageFile& old, const LanguageFile& current) : m_old(old), m_current(current)
{
    for (const int id : current.Ids()) {
        if (!old.Find(id)) {
            m_added.push_back(id);
        } else if (old.Text(id) != current.Text(id)) {
            m_changed.push_back(id);
            m_changedIds.insert(id);
        }
    }
    for (const int id : old.Ids()) {
        if (!current.Find(id))
            m_removed.push_back(id);
    }
}
