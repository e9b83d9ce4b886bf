#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What the checks compare between a master text and its translation. Each
// function looks at one feature of one text.

// printf conversions ("%s", "%-5.2f", "%1$s") in text order; "%%" is none.
std::vector<std::string> PrintfPlaceholders(std::string_view text);
// Numbered placeholders ("%1", "%12") sorted, since translations reorder them.
std::vector<std::string> NumberedPlaceholders(std::string_view text);

// "&" marks the next character as the access key; "&&" is a literal "&",
// and an "&" before white space or at the end marks nothing ("Drag & drop").
int AccessKeyCount(std::string_view text);

// CR LF, a lone LF and a lone CR each count as one.
int LineBreakCount(std::string_view text);

// The spaces and tabs at either end.
std::string_view LeadingSpaces(std::string_view text);
std::string_view TrailingSpaces(std::string_view text);

// The punctuation a text ends with, white space at the end not counted:
// ":" , "." or an ellipsis ("..." and "…" alike); full-width forms count
// as their plain ones. Empty when it ends otherwise.
std::string_view EndPunctuation(std::string_view text);

// What reading will silently do to the white space of `written`, an item's
// bytes between its tags; nothing when reading keeps it all. Reading drops
// white space at either end of the text and turns each run of white-space
// bytes into one space.
std::optional<std::string> CondensingLoss(std::string_view written);
