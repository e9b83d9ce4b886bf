#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

// The bytes of a whole file, in one block of a size fixed when it is made.
// A large block is asked for in huge pages where the system has them: a
// read filling a fresh block of 100 MB would otherwise stop on a page
// fault every 4 KB. The bytes start undefined; whoever makes the block
// fills all of it.
class FileBytes {
public:
    explicit FileBytes(std::size_t size);

    char* Data() { return m_bytes.get(); }
    std::string_view View() const { return {m_bytes.get(), m_size}; }

private:
    struct Release {
        void operator()(char* bytes) const;
    };

    std::unique_ptr<char, Release> m_bytes;
    std::size_t m_size;
};
