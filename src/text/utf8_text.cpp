// Characters of UTF-8 texts.
#include "text/utf8_text.h"

namespace ximo {

// The caller must keep i below text.size(), since text[i] is read unchecked.
std::size_t utf8SequenceLength(std::string_view text, std::size_t i) {
    const auto b = static_cast<unsigned char>(text[i]);
    // The top bits of the first byte give the length: 0xC3 >> 5 is 6, so 2 bytes; a continuation
    // byte such as 0x82 matches no case and gives 0.
    const std::size_t n = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    if (n == 0 || i + n > text.size()) return 0;
    for (std::size_t k = 1; k < n; ++k)
        if ((static_cast<unsigned char>(text[i + k]) >> 6) != 2) return 0;
    return n;
}

namespace {

// The byte after the character that starts at i.
std::size_t nextCharacter(std::string_view text, std::size_t i) {
    const std::size_t n = utf8SequenceLength(text, i);
    // Stepping at least one byte even where no sequence starts lets the loops of both callers end.
    return i + (n == 0 ? 1 : n);
}

} // namespace

std::size_t characterCount(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); i = nextCharacter(text, i))
        ++count;
    return count;
}

std::string cutToCharacters(std::string_view text, std::size_t n) {
    std::size_t end = 0;
    for (std::size_t count = 0; end < text.size() && count < n; ++count)
        end = nextCharacter(text, end);
    return std::string(text.substr(0, end));
}

} // namespace ximo
