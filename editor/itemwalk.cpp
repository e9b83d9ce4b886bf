#include "itemwalk.h"

#include <unordered_set>

#include "xmllanguages.h"

int ItemWalk::NextWhere(int from, const Accept& accept)
{
    return Walk(from, &XMLLanguages::NextItemId, accept);
}

int ItemWalk::PrevWhere(int from, const Accept& accept)
{
    return Walk(from, &XMLLanguages::PrevItemId, accept);
}

int ItemWalk::LastId()
{
    int last = m_document.FirstItemId();
    // Accepting nothing walks to the end; remember each id passed on the way.
    Walk(last, &XMLLanguages::NextItemId, [&last](int id) {
        last = id;
        return false;
    });
    return last;
}

int ItemWalk::Walk(int from, int (XMLLanguages::*step)(int) const, const Accept& accept)
{
    if (from == -1)
        return -1;
    // Only repeated ids and elements that no lookup finds can lead a walk
    // back; without them no id needs remembering.
    const bool mayComeRound = !m_document.HasOnlyUniqueItems();
    std::unordered_set<int> passed;
    if (mayComeRound)
        passed.insert(from);
    for (int id = (m_document.*step)(from); id != -1; id = (m_document.*step)(id)) {
        if (mayComeRound && !passed.insert(id).second)
            return -1;
        if (accept(id))
            return id;
    }
    return -1;
}
