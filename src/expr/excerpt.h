// Typed text (a formula, an option value) as a message quotes it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace ximo {

/// The most characters of typed text a message quotes.
inline constexpr std::size_t excerptChars = 60;

/// text as a one-line message may show it: cut after excerptChars characters (followed
/// by "..."), every byte that is not part of valid UTF-8 and every control character
/// shown as U+FFFD.
std::string excerpt(std::string_view text);

} // namespace ximo
