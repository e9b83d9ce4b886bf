/*
 * Walks again only when the start or either document's revision differs from the kept key.
 */
#include "walkcache.h"

#include "xmllanguages.h"

int WalkCache::Result(int from, const Walk& walk)
{
    const Key key{from, m_master.Revision(), m_translation.Revision()};
    if (m_key != key) {
        m_result = walk(from);
        m_key = key;
    }
    return m_result;
}
