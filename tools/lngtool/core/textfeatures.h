#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "addressspans.h"

// What the checks compare between a master text and its translation. Each
// function looks at one feature of one text.

// The placeholders of a text, by kind.
struct Placeholders {
    // printf conversions ("%s", "%-5.2f", "%1$s", "%(name)s") in text
    // order; "%%" is none.
    std::vector<std::string> printf;
    // Numbered placeholders ("%1", "%12") sorted, since translations
    // reorder them.
    std::vector<std::string> numbered;
    // Placeholders by name or number in braces ("{0}", "{name}", "{0:N2}";
    // "{{" is a literal brace) and shell-style variables ("$HOME",
    // "${HOME}"), sorted.
    std::vector<std::string> named;
    // "%%", the literal percent sign of a printf format.
    bool doubledPercent = false;
    // A "%" that begins neither "%%", a printf conversion nor a numbered
    // placeholder.
    bool lonePercent = false;
};
Placeholders PlaceholdersOf(std::string_view text);

// Where the placeholders and the addresses (URLs, e-mail addresses) of a
// text stand: what the checks of words and numbers pass over, and what a
// pseudo-translation keeps as it is.
std::vector<TextSpan> MarkupSpans(std::string_view text);

// The numbers, sorted, each as its digits with "." for a decimal mark:
// digits of any script count as their values ("٣" as "3", "３" as "3"), a
// mark before a group of three digits is a thousands mark and left out,
// any other a decimal mark, so "1,000.5", "1.000,5", "1 000,5" and "1000.5"
// are alike, and "3.5" and "3,5" but not "35". Digits in placeholders, URLs
// and e-mail addresses are none.
std::vector<std::string> Numbers(std::string_view text);
// The URLs ("https://...", "www....") and e-mail addresses, sorted.
std::vector<std::string> Addresses(std::string_view text);

// Whether every bracket ("()", "[]", "{}" and their full-width and CJK
// forms) closes the last one opened.
bool BracketsBalanced(std::string_view text);
// Whether the double quotation marks pair up, in whatever style: "...",
// “...”, „...“, «...», »...«, 「...」, 『...』 each count two. Single marks are
// left alone, since they double as apostrophes.
bool QuotesBalanced(std::string_view text);

// Whether a text that a translation repeats unchanged would be left in
// the master's language: it has three words or more and one of them in
// lower case ("Save the file"), or four words or more. Single words, short
// terms, numbers, names and acronyms ("OK", "Parlendo", "Version %1 (build
// %2)", "Copyright © 2026 Murmex GmbH") may stay the same in a language.
bool WorthTranslating(std::string_view text);

// "&" marks the next character as the access key; "&&" is a literal "&",
// and an "&" before white space or at the end marks nothing ("Drag & drop").
int AccessKeyCount(std::string_view text);
// The position of the first "&" at or after `from` that marks an access
// key, or npos; `from` is 0 or past the character an earlier mark marks.
std::size_t NextAccessKeyMark(std::string_view text, std::size_t from);

// CR LF, a lone LF and a lone CR each count as one.
int LineBreakCount(std::string_view text);
// Whether a line break is a lone LF or a lone CR rather than CR LF.
bool HasBareLineBreak(std::string_view text);

// The spaces and tabs at either end.
std::string_view LeadingSpaces(std::string_view text);
std::string_view TrailingSpaces(std::string_view text);

// The punctuation a text ends with, white space at the end not counted:
// ":", ".", "?", "!" or an ellipsis ("..." and "…" alike). The full-width
// forms ("：", "。", "？", "！"), the Arabic "؟", the Greek question mark
// (also written ";" in Greek text), the Ethiopic "፧" and the full stops of
// Devanagari, Urdu, Armenian, Ethiopic, Myanmar and Khmer ("।", "۔", "։",
// "።", "။", "។") count as their plain ones. Empty when it ends otherwise.
std::string_view EndPunctuation(std::string_view text);

// Whether the text is in Thai or Lao, which end a sentence with no mark.
bool EndsSentencesUnmarked(std::string_view text);

// What reading will silently do to the white space of `written`, an item's
// bytes between its tags; nothing when reading keeps it all. Reading drops
// white space at either end of the text and turns each run of white-space
// bytes into one space.
std::optional<std::string> CondensingLoss(std::string_view written);

// A text as a one-line diagnostic shows it: in double quotes, with CR, LF
// and tab spelled "\r", "\n" and "\t"; "nothing" when it is empty.
std::string ShownText(std::string_view text);
