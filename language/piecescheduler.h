#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

#include <tinyxml.h>

#include "markupparser.h"

// Reads the content of a whole text's root element on several threads, in
// pieces, into the tree of the parser reading that text. The pieces start
// at start tags that follow white space; each is read as if the root stood
// open there, which holds only when the pieces before it were read whole
// with the root open at their ends. So the pieces are taken into the tree in
// their order, each only when it and all before it are clean, and the text
// they cover is given back as they are taken. From the first piece that is
// not clean the parser reads on by itself, as the whole text reads, which
// ends a text that is not well-formed as it would end anyway.
class PieceScheduler {
public:
    // Splits the text from where `parser` stands, inside its root, into
    // pieces of `pieceSize` bytes or a little more, keeping the rest after
    // the last for the parser: it holds the root's end tag. Each piece is
    // bounded by a zero byte over the white space before the next one until
    // the scheduler is gone.
    PieceScheduler(MarkupParser& parser, std::span<char> text, std::size_t pieceSize);
    ~PieceScheduler();

    PieceScheduler(const PieceScheduler&) = delete;
    PieceScheduler& operator=(const PieceScheduler&) = delete;

    std::size_t PieceCount() const { return m_pieces.size(); }
    // Reads the pieces on `threads` threads, this one among them, and takes
    // the clean ones into the parser's tree; gives how many it took. Throws
    // what a reading thread threw, std::bad_alloc, once all are done.
    std::size_t Read(unsigned threads);

private:
    enum class PieceState { Unread, Clean, Unclean };

    struct Piece {
        const char* begin;
        // The white space before the next piece, overwritten with zero.
        char* bound;
        char boundByte;
        MarkupParser::RootContent content;
        PieceState state = PieceState::Unread;
    };

    void Work();
    // Whether piece `index` may be read: it is near enough the pieces taken
    // that the text held stays small, and no piece before it failed.
    bool WaitForRoom(std::size_t index);
    void Finished(std::size_t index, bool clean);
    void Failed(std::exception_ptr failure);
    const char* EndOf(std::size_t index) const;

    MarkupParser& m_parser;
    // The mode the root's content decodes in, settled before the root.
    const TiXmlEncoding m_encoding;
    std::vector<Piece> m_pieces;
    // Where the rest after the last piece begins.
    const char* m_tail = nullptr;
    // How many pieces may be read beyond the last one taken.
    std::size_t m_window = 0;
    std::atomic<std::size_t> m_nextToRead = 0;

    std::mutex m_mutex;
    std::condition_variable m_taken;
    // The pieces taken into the tree so far, in order.
    std::size_t m_takenCount = 0;
    // A piece was not clean or a thread failed: no more pieces are read.
    bool m_stopped = false;
    std::exception_ptr m_failure;
};

// Reads `text` as ParseMarkupInPlace does, its root's content in pieces of
// about `pieceSize` bytes on `threads` threads, whatever its size.
std::unique_ptr<TiXmlDocument> ParseMarkupInPieces(std::span<char> text, TiXmlEncoding encoding, std::size_t pieceSize,
                                                   unsigned threads, PassedText passed = PassedText::Kept,
                                                   ReadError* failure = nullptr, MarkupMarks* marks = nullptr);
