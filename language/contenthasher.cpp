/*
 * Cuts the bytes into chunks counted from the first one added, and seeds each chunk's hash with
 * that of the chunks before it.
 */
#include "contenthasher.h"

#include <algorithm>

#include <QHashFunctions>

namespace {

constexpr std::size_t kChunkBytes = std::size_t(1) << 20;

} // namespace

void ContentHasher::Add(std::string_view bytes)
{
    if (!m_partialChunk.empty()) {
        // With 700 KB kept and 700 KB coming, 324 KB fill the chunk and 376 KB go on below.
        const std::size_t taken = std::min(bytes.size(), kChunkBytes - m_partialChunk.size());
        m_partialChunk.append(bytes.substr(0, taken));
        bytes.remove_prefix(taken);
        if (m_partialChunk.size() < kChunkBytes)
            return;
        m_hash = qHashBits(m_partialChunk.data(), m_partialChunk.size(), m_hash);
        m_partialChunk.clear();
    }
    // Whole chunks are hashed where they stand.
    for (; bytes.size() >= kChunkBytes; bytes.remove_prefix(kChunkBytes))
        m_hash = qHashBits(bytes.data(), kChunkBytes, m_hash);
    // Less than a chunk is left, perhaps nothing.
    m_partialChunk.assign(bytes);
}

std::size_t ContentHasher::Hash() const
{
    return m_partialChunk.empty() ? m_hash : qHashBits(m_partialChunk.data(), m_partialChunk.size(), m_hash);
}
