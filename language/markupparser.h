#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <tinyxml.h>

#include "passedtextrelease.h"
#include "readerror.h"

// Language files nest two levels. The reading itself keeps its own stack,
// but TinyXML's tree operations (deleting, copying, printing a tree)
// recurse once per level: 1000 levels take them under 256 KB of stack, far
// inside the 8 MB a thread gets, also under AddressSanitizer, while 200,000
// levels overflow it.
inline constexpr std::size_t kMaxNestingDepth = 1000;

// The elements of a language file have one or two attributes. TinyXML
// finds an attribute, also to add one, by walking all its element has, so
// an element's attributes cost the square of their number: 100 at most
// keeps reading any file linear in its size (a 2 MB file of one element
// with 100,000 attributes would take minutes).
inline constexpr std::size_t kMaxAttributesPerElement = 100;

// Where an `item` element directly under the root stands in the text read.
struct ItemMark {
    // The "<" of its start tag.
    const char* tag;
    // Its content: after the start tag, up to the end tag; both after the
    // tag for an empty element.
    const char* contentBegin;
    const char* contentEnd;
};
using ItemMarks = std::vector<ItemMark>;

// Where the root's start tag and the items stand in the text read, for a
// tool that points at a file's lines and bytes.
struct MarkupMarks {
    // Null when there is no root element.
    const char* rootTag = nullptr;
    ItemMarks items;
};

// Reads markup into a new TinyXML tree in one pass, as a language file is
// read: the nodes, values and white-space condensing of TinyXML's own parse,
// with the file format's rules for references. `text` ends at its first
// zero byte. `encoding` is TIXML_ENCODING_UTF8 when the text is known to be
// UTF-8 (it had a byte-order mark); otherwise the first declaration at the
// top level settles how numeric references decode. Gives no tree, and why in
// `failure` when given, when the markup is not well-formed, nests deeper
// than kMaxNestingDepth, gives an element more than kMaxAttributesPerElement
// attributes, holds merge conflict markers at the top level or one opening
// a conflict directly under the root, or ends its top level before the root element while text
// is left (text, or a zero byte with bytes after it): reading on would lose
// that text. Throws std::bad_alloc when memory runs out, leaking nothing.
std::unique_ptr<TiXmlDocument> ParseMarkup(std::string text, TiXmlEncoding encoding, ReadError* failure = nullptr);

// The same, reading `text` where it stands, up to its first zero byte; the
// last byte of `text` is a zero byte too, and bytes between the two are
// bytes the reading leaves out. A large text is read on several threads,
// doing with the pages it has passed as `passed` says. With `marks`, notes
// where the root and its items stand.
std::unique_ptr<TiXmlDocument> ParseMarkupInPlace(std::span<char> text, TiXmlEncoding encoding, PassedText passed,
                                                  ReadError* failure = nullptr, MarkupMarks* marks = nullptr);

// How the first declaration at the top level of a file without a byte-order
// mark settles the mode its numeric references decode in.
TiXmlEncoding EncodingDeclaredBy(const TiXmlDeclaration& declaration);

// Whether the reading refuses the complete numeric reference `reference`
// ("&#65;", "&#x41;") in `encoding`'s mode: one that decodes to a zero byte
// (naming zero, and in byte mode any whose low eight bits are zero), and in
// UTF-8 mode one naming a value beyond U+10FFFF.
bool ReadingRefuses(std::string_view reference, TiXmlEncoding encoding);

// Builds a tree in one walk over a text. Each step reads one node or end
// tag and gives where the walk goes on, or nothing when the text is not
// well-formed. Elements awaiting their end tags stand on a stack, so
// nesting costs no recursion.
//
// A parser reads either a whole text, in one go or in stages, or a piece of
// the content of another parser's root element, which that parser takes
// into its tree once the pieces before it have been taken: see
// PieceScheduler.
class MarkupParser {
public:
    // What a piece reads directly under the root: the nodes in their order,
    // and where its items stand when the whole text's reading notes it.
    struct RootContent {
        std::vector<std::unique_ptr<TiXmlNode>> nodes;
        ItemMarks items;
    };

    // Reads `text` up to its first zero byte, doing with its pages as
    // `passed` says. Bytes between that zero byte and the last of `text` are
    // left out; with `marks`, notes where the root and its items stand.
    MarkupParser(std::span<char> text, TiXmlEncoding encoding, PassedText passed = PassedText::Kept,
                 MarkupMarks* marks = nullptr);
    // Reads the piece from `begin` up to `bound`, a zero byte, as if the root
    // element of its text stood open, in `encoding`'s mode, putting what it
    // reads directly under the root into `rootContent` (its items' places
    // when `markItems`).
    MarkupParser(const char* begin, const char* bound, TiXmlEncoding encoding, RootContent& rootContent,
                 bool markItems = false);

    // The whole text's tree, or nothing and why in `failure`, when given.
    std::unique_ptr<TiXmlDocument> Parse(ReadError* failure = nullptr);

    // The stages of a whole text's reading. Reads on until the root
    // element's start tag has been read; false when the reading ended first.
    bool ReadIntoRoot();
    // Where the reading stands, and where its text ends.
    const char* Position() const { return m_position; }
    const char* End() const { return m_end; }
    TiXmlEncoding Encoding() const { return m_encoding; }
    bool MarksItems() const { return m_marks != nullptr; }
    // Links the nodes of a piece into the root, which stands open, once the
    // piece is known to start where the reading stands; the reading goes on
    // at `next`, where the piece ends.
    void TakeIntoRoot(RootContent& content, const char* next);
    // Reads on to the end: the tree, or nothing and why in `failure`.
    std::unique_ptr<TiXmlDocument> Finish(ReadError* failure = nullptr);

    // Reads a piece. True when it is clean: read up to its bound with the
    // root standing open and nothing left unfinished, so that from where it
    // starts the whole text reads just as the piece did.
    bool ReadPiece();

private:
    enum class Until { InsideRoot, End };

    struct Delimited {
        std::string body;
        const char* next;
    };

    void ReadOn(Until until);
    const char* ReadContent(const char* p);
    const char* StopAtTopLevel(const char* p);
    const char* ReadNode(const char* p);
    const char* ReadDeclaration(const char* p);
    const char* ReadStartTag(const char* p);
    const char* ReadAttribute(const char* p, TiXmlElement& element);
    const char* ReadQuotedValue(const char* p, std::string& value);
    const char* ReadEndTag(const char* p);
    const char* ReadText(const char* p);
    const char* ReadReference(const char* p, std::string& out);
    const char* ReadNumericReference(const char* p, std::string& out);
    Delimited DelimitedBy(const char* body, std::string_view close) const;
    template <typename Node>
    Node& Link(std::unique_ptr<Node> node);
    void MarkItem(const char* tag, const char* end, bool empty);
    bool AtLineStart(const char* p) const { return p == m_begin || p[-1] == '\n'; }
    // The line of `p`, where the whole text's reading stands or beyond.
    int LineAt(const char* p) const;
    // Notes why the reading fails at `at`, unless an earlier step said so
    // more exactly; gives null, as every failing step does.
    std::nullptr_t Fail(const char* what, const char* at);
    std::nullptr_t FailAtEnd(const char* at);

    // The text is read up to its first zero byte, `m_end`: the walk stops
    // at a zero byte, and only searches for a closing mark need `m_end`.
    // Where the walk goes on; null once the text is seen not to be
    // well-formed.
    const char* m_position;
    const char* const m_begin;
    const char* const m_end;
    // Whether bytes follow the zero byte that ends the text.
    const bool m_cutShort = false;
    // The mode references decode in: TIXML_ENCODING_UTF8, or byte by byte.
    TiXmlEncoding m_encoding;
    // A whole text's reading builds `m_tree`, and may give back the text it
    // has passed; a piece's fills `m_rootContent`, and its root stands on the
    // stack as null. Every node is linked as soon as it is made, so that an
    // allocation failure, thrown as std::bad_alloc, leaks nothing.
    std::unique_ptr<TiXmlDocument> m_tree;
    std::optional<PassedTextRelease> m_passedText;
    RootContent* const m_rootContent = nullptr;
    std::vector<TiXmlElement*> m_open;
    // The first element at the top level; a piece's, which is not its own,
    // stands as null.
    const TiXmlElement* m_root = nullptr;
    MarkupMarks* const m_marks = nullptr;
    ItemMarks* const m_itemMarks = nullptr;
    // Whether the last item marked awaits its end tag.
    bool m_markedItemOpen = false;
    const char* m_failure = nullptr;
    const char* m_failedAt = nullptr;
    // Reused for every name and value, so that reading allocates only nodes.
    std::string m_elementName;
    std::string m_attributeName;
    std::string m_value;
};
