#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// A hash of a file's bytes that is the same however the bytes come in
// pieces, so that a file can be hashed as it is written as well as when it
// is read back: the bytes are hashed in chunks of 1 MB.
class ContentHasher {
public:
    void Add(std::string_view bytes);
    // The hash of all the bytes added.
    std::size_t Hash() const;

private:
    std::size_t m_hash = 0;
    // The start of a chunk, until it is whole.
    std::string m_partialChunk;
};
