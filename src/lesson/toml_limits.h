// A pass over a lesson file's bytes before the TOML parser reads them: a key of too many
// dotted parts, tables and lists nested too deep, a list too long and too many values are
// refused with their place. The parser recurses once per part of a dotted key and builds its
// whole tree before the reader sees it, so what reaches it must be bounded.
#pragma once

#include "lesson/lesson_tree.h"

#include <cstddef>
#include <optional>
#include <string_view>

namespace ximo {

/// The most parts a dotted key may have (`a.b.c` has three).
inline constexpr std::size_t maxTomlKeyParts = 32;
/// The deepest a value may lie: every table, list and dotted key part on its way counts one
/// (`x = [{ a.b = 1 }]`: the list, the table, a and b, so 4).
inline constexpr std::size_t maxTomlNesting = 64;
/// The most entries one list may have, and the most [[ ]] tables of a file together.
inline constexpr std::size_t maxTomlListEntries = 20000;
/// The most keys and values (tables and lists among them) of a file: some twenty pages with a
/// full data table each. The parser and the reader take a few hundred bytes for each.
inline constexpr std::size_t maxTomlValues = 500000;

/// The first place where text goes beyond one of the limits above, and which; nothing when it
/// keeps within them. Strings and comments are passed over as TOML reads them; text that is
/// not TOML is left for the parser to refuse.
std::optional<LessonError> tomlBeyondLimits(std::string_view text);

} // namespace ximo
