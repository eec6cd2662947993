// Typed text (a formula, an option value) as a message quotes it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace ximo {

/// The most characters of typed text a message quotes.
inline constexpr std::size_t excerptChars = 60;

/// text as a one-line message may show it: cut after excerptChars characters (followed
/// by "..."), every byte that is not part of valid UTF-8 and every control character (C0,
/// DEL and C1) shown as U+FFFD.
std::string excerpt(std::string_view text);

/// text as a line of output may show it on a terminal: every control character (C0, DEL and
/// C1, which a terminal would obey) written as \uXXXX, as a lesson file writes it; the rest
/// as it is.
std::string visibleControls(std::string_view text);

} // namespace ximo
