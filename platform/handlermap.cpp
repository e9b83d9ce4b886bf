/*
 * Searches a chain of handler tables and appends to the table at hand.
 */
#include "handlermap.h"

namespace platform {

const HandlerMap::Entry* HandlerMap::Find(Kind kind, unsigned id) const
{
    for (const HandlerMap* map = this; map; map = map->m_base) {
        for (const Entry& entry : map->m_entries) {
            // Both bounds belong to the range; where ranges in one table overlap, the entry added
            // first wins.
            if (entry.kind == kind && entry.firstId <= id && id <= entry.lastId)
                return &entry;
        }
    }
    return nullptr;
}

HandlerMap& HandlerMap::Add(Kind kind, unsigned firstId, unsigned lastId,
                            std::function<void(CCmdTarget&, unsigned, CCmdUI*)> call)
{
    // Growing the vector can invalidate entry pointers that Find returned earlier.
    m_entries.push_back({kind, firstId, lastId, std::move(call)});
    return *this;
}

} // namespace platform
