/*
 * Keeps handlers of different signatures in one table by wrapping each member function pointer in
 * a lambda of a common signature. The templates build the lambda, Add stores it with its kind and
 * id range, and Find returns the entry to call. Registrations return the map itself, so they can
 * be chained.
 */
#pragma once

#include <functional>
#include <vector>

namespace platform {

class CCmdTarget;
class CCmdUI;

// One class's table of command and update handlers, chained to its base
// class's table; a look-up searches the most derived table first.
class HandlerMap {
public:
    enum class Kind { Command, Update };

    struct Entry {
        Kind kind;
        unsigned firstId;
        unsigned lastId;
        std::function<void(CCmdTarget&, unsigned id, CCmdUI* state)> call;
    };

    explicit HandlerMap(const HandlerMap* base = nullptr) : m_base(base) {}

    template <class T>
    HandlerMap& Command(unsigned id, void (T::*handler)())
    {
        // The cast is unchecked: the target passed to the call must really be a T. A single id is
        // stored as a range with equal ends.
        return Add(Kind::Command, id, id,
                   [handler](CCmdTarget& target, unsigned, CCmdUI*) { (static_cast<T&>(target).*handler)(); });
    }

    template <class T>
    HandlerMap& CommandRange(unsigned firstId, unsigned lastId, void (T::*handler)(unsigned id))
    {
        return Add(Kind::Command, firstId, lastId,
                   [handler](CCmdTarget& target, unsigned id, CCmdUI*) { (static_cast<T&>(target).*handler)(id); });
    }

    template <class T>
    HandlerMap& Update(unsigned id, void (T::*handler)(CCmdUI*))
    {
        return UpdateRange(id, id, handler);
    }

    template <class T>
    HandlerMap& UpdateRange(unsigned firstId, unsigned lastId, void (T::*handler)(CCmdUI*))
    {
        return Add(Kind::Update, firstId, lastId, [handler](CCmdTarget& target, unsigned, CCmdUI* state) {
            (static_cast<T&>(target).*handler)(state);
        });
    }

    const Entry* Find(Kind kind, unsigned id) const;

private:
    HandlerMap& Add(Kind kind, unsigned firstId, unsigned lastId,
                    std::function<void(CCmdTarget&, unsigned, CCmdUI*)> call);

    // Not owned, so the base table must outlive this one; null ends the chain.
    const HandlerMap* m_base;
    std::vector<Entry> m_entries;
};

} // namespace platform
