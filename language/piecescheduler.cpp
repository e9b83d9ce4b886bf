#include "piecescheduler.h"

#include <algorithm>
#include <cstring>
#include <system_error>
#include <thread>

#include "markupbytes.h"

namespace {

// The first start tag from `from` on that follows white space, or null.
// A piece begins there, so its bound falls on that white space.
const char* NextPieceStart(const char* from, const char* end)
{
    for (const char* p = from; p < end; ++p) {
        p = static_cast<const char*>(std::memchr(p, '<', static_cast<std::size_t>(end - p)));
        if (!p)
            return nullptr;
        if (IsIn(kWhiteSpace, p[-1]) && IsIn(kNameStart, p[1]))
            return p;
    }
    return nullptr;
}

} // namespace

PieceScheduler::PieceScheduler(MarkupParser& parser, std::span<char> text, std::size_t pieceSize)
    : m_parser(parser),
      m_encoding(parser.Encoding())
{
    pieceSize = std::max<std::size_t>(pieceSize, 1);
    const char* const end = parser.End();
    const char* begin = parser.Position();
    while (static_cast<std::size_t>(end - begin) > pieceSize) {
        const char* const next = NextPieceStart(begin + pieceSize, end);
        if (!next)
            break;
        char* const bound = text.data() + (next - 1 - text.data());
        m_pieces.push_back({begin, bound, *bound, {}});
        begin = next;
    }
    m_tail = begin;
    // Only once nothing can fail: a text left as it was needs no mending.
    for (Piece& piece : m_pieces)
        *piece.bound = '\0';
}

PieceScheduler::~PieceScheduler()
{
    // The parser reads on from the first piece not taken; those taken have
    // their bounds back already.
    for (std::size_t index = m_takenCount; index < m_pieces.size(); ++index)
        *m_pieces[index].bound = m_pieces[index].boundByte;
}

std::size_t PieceScheduler::Read(unsigned threads)
{
    if (m_pieces.empty())
        return 0;
    threads = static_cast<unsigned>(std::clamp<std::size_t>(threads, 1, m_pieces.size()));
    // Enough that a thread seldom waits for a slower one, few enough that
    // the text not yet given back stays a small part of the tree.
    m_window = 2 * std::size_t(threads);
    {
        std::vector<std::jthread> helpers;
        helpers.reserve(threads - 1);
        try {
            while (helpers.size() + 1 < threads) {
                helpers.emplace_back([this] { Work(); });
            }
        } catch (const std::system_error&) {
            // With fewer threads the reading only takes longer.
        }
        Work();
    }
    if (m_failure)
        std::rethrow_exception(m_failure);
    return m_takenCount;
}

void PieceScheduler::Work()
{
    try {
        for (std::size_t index = m_nextToRead++; index < m_pieces.size() && WaitForRoom(index);
             index = m_nextToRead++) {
            Piece& piece = m_pieces[index];
            const bool clean =
                MarkupParser(piece.begin, piece.bound, m_encoding, piece.content, m_parser.MarksItems()).ReadPiece();
            Finished(index, clean);
        }
    } catch (...) {
        Failed(std::current_exception());
    }
}

bool PieceScheduler::WaitForRoom(std::size_t index)
{
    std::unique_lock lock(m_mutex);
    m_taken.wait(lock, [&] { return m_stopped || index < m_takenCount + m_window; });
    return !m_stopped;
}

// Whoever finishes the piece next in order takes it and every piece after
// it already read, so no thread waits for its turn.
void PieceScheduler::Finished(std::size_t index, bool clean)
{
    const std::lock_guard lock(m_mutex);
    m_pieces[index].state = clean ? PieceState::Clean : PieceState::Unclean;
    const std::size_t takenBefore = m_takenCount;
    while (!m_stopped && m_takenCount < m_pieces.size() && m_pieces[m_takenCount].state != PieceState::Unread) {
        Piece& piece = m_pieces[m_takenCount];
        if (piece.state == PieceState::Unclean) {
            m_stopped = true;
            break;
        }
        // The reading counts the line breaks of the text it passes.
        *piece.bound = piece.boundByte;
        m_parser.TakeIntoRoot(piece.content, EndOf(m_takenCount));
        ++m_takenCount;
    }
    if (m_stopped || m_takenCount != takenBefore)
        m_taken.notify_all();
}

void PieceScheduler::Failed(std::exception_ptr failure)
{
    const std::lock_guard lock(m_mutex);
    if (!m_failure)
        m_failure = std::move(failure);
    m_stopped = true;
    m_taken.notify_all();
}

const char* PieceScheduler::EndOf(std::size_t index) const
{
    return index + 1 < m_pieces.size() ? m_pieces[index + 1].begin : m_tail;
}

std::unique_ptr<TiXmlDocument> ParseMarkupInPieces(std::span<char> text, TiXmlEncoding encoding, std::size_t pieceSize,
                                                   unsigned threads, PassedText passed, ReadError* failure,
                                                   MarkupMarks* marks)
{
    MarkupParser parser(text, encoding, passed, marks);
    if (parser.ReadIntoRoot())
        PieceScheduler(parser, text, pieceSize).Read(threads);
    return parser.Finish(failure);
}
