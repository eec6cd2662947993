// Counting and cutting texts by characters: UTF-8 sequences, and every byte that starts none
// as a character of its own (as a lesson file writes it, U+FFFD).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace ximo {

/// The length of the UTF-8 sequence that starts at text[i], or 0 when none does there.
std::size_t utf8SequenceLength(std::string_view text, std::size_t i);

/// The characters of a text: its UTF-8 sequences and the bytes that start none.
std::size_t characterCount(std::string_view text);

/// The first n characters of a text, never part of a UTF-8 sequence.
std::string cutToCharacters(std::string_view text, std::size_t n);

} // namespace ximo
