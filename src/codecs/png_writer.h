// A PNG encoder for graph pictures: 8-bit RGB, no row filter, deflated as runs.
//
// Graphs are mostly long runs of one colour, so zlib's run-length strategy compresses them
// nearly as well as the general one at a fifth of the time, and without per-row filter
// choice a picture at print resolution is written in a few milliseconds a megapixel.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace ximo {

/// Pixels as 0xAARRGGBB words, top row first; the alpha byte is ignored (the file is opaque).
struct RgbWords {
    const std::uint32_t* pixels = nullptr;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::size_t wordsPerLine = 0; // at least width
};

/// The whole PNG file; nothing when the picture is empty or too large for the format.
std::optional<std::string> encodePng(const RgbWords& picture);

} // namespace ximo
