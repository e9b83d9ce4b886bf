#pragma once

#include <cstdint>
#include <functional>
#include <optional>

class XMLLanguages;

// The last result of one walk over the master and the translation, reused
// while its start and both documents stay as they were: a single key press
// runs the same untranslated walk for the drop-down's rules, for the
// command's rule once more, and maybe in its handler.
class WalkCache {
public:
    using Walk = std::function<int(int from)>;

    WalkCache(const XMLLanguages& master, const XMLLanguages& translation)
        : m_master(master),
          m_translation(translation)
    {
    }

    // What `walk` gives for `from`, walked only when no result is kept for it.
    int Result(int from, const Walk& walk);

private:
    struct Key {
        int from = -1;
        std::uint64_t masterRevision = 0;
        std::uint64_t translationRevision = 0;
        bool operator==(const Key&) const = default;
    };

    const XMLLanguages& m_master;
    const XMLLanguages& m_translation;
    std::optional<Key> m_key;
    int m_result = -1;
};
