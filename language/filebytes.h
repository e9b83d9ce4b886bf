#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

// The bytes of a whole file, in one block of a size fixed when it is made.
// A large block is memory mapped for it alone, asked for in huge pages
// where the system has them: a read filling a fresh block of 100 MB would
// otherwise stop on a page fault every 4 KB. The bytes start undefined;
// whoever makes the block fills all of it.
class FileBytes {
public:
    explicit FileBytes(std::size_t size);

    char* Data() { return m_bytes.get(); }
    std::string_view View() const { return {m_bytes.get(), m_size}; }
    // Whether the block is a mapping of its own, whose pages may be given
    // back to the system while it lives.
    bool OwnsItsPages() const { return m_bytes.get_deleter().mappedSize != 0; }

private:
    struct Release {
        // The size of the mapping; 0 for a block of the heap.
        std::size_t mappedSize = 0;

        void operator()(char* bytes) const;
    };

    static std::unique_ptr<char, Release> Allocate(std::size_t size);

    std::unique_ptr<char, Release> m_bytes;
    std::size_t m_size;
};
