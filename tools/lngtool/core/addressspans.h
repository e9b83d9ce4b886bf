#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

// Where the URLs ("https://...", "www....") and e-mail addresses stand in a
// text, so that the checks compare them whole and look past them for
// numbers, words and brackets.

struct TextSpan {
    std::size_t begin;
    std::size_t end;
};

// The URLs, each without the sentence's punctuation after it, then the
// e-mail addresses outside them.
std::vector<TextSpan> AddressSpans(std::string_view text);

// Whether the byte at `at` stands in one of `spans`.
bool Within(const std::vector<TextSpan>& spans, std::size_t at);
