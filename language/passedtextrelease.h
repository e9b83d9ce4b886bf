#pragma once

#include <cstdint>

// What a reading does with the pages of the text it has passed.
enum class PassedText {
    Kept,
    // Given back to the system: only for a text in memory mapped for it
    // alone (FileBytes::OwnsItsPages), which is of no use after.
    GivenBack,
};

// Gives the pages of a text that a reading has left behind back to the
// system as the reading goes, so that a large file's text and its whole
// tree are never held at once. Only whole blocks of 2 MB inside the text
// go, so that a text held in huge pages gives back whole ones; what the
// reading has passed it never reads again. The text must lie in memory
// mapped for it alone. The line breaks of what goes are counted first, so
// that a place the reading reaches later still has its line.
class PassedTextRelease {
public:
    explicit PassedTextRelease(const char* text);

    // The reading is at `p` and reads nothing before it again.
    void PassedUpTo(const char* p);
    // The line of `p`, which is at or after every place passed: 1 for the
    // first line, each line feed beginning the next.
    int LineAt(const char* p) const;

private:
    static constexpr std::uintptr_t kBlock = std::uintptr_t(2) << 20;

    static std::uintptr_t BlockStart(std::uintptr_t address) { return address - address % kBlock; }

    // The first block still held.
    std::uintptr_t m_kept;
    // The line breaks before `m_counted`, from which the text is still held.
    const char* m_counted;
    int m_lineBreaks = 0;
};
