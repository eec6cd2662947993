// The PNG encoder: what it writes decodes (chunks, their checksums, the zlib stream, the
// rows) to the pixels it was given, at the edges of size, line stride and chunk splitting.
#include "codecs/png_writer.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace ximo {
namespace {

std::uint32_t bigEndian(const std::string& s, std::size_t at) {
    return std::uint32_t(std::uint8_t(s[at])) << 24 | std::uint32_t(std::uint8_t(s[at + 1])) << 16 |
           std::uint32_t(std::uint8_t(s[at + 2])) << 8 | std::uint32_t(std::uint8_t(s[at + 3]));
}

// A decoded picture: its size, its pixels as 0x00RRGGBB and the number of IDAT chunks.
struct Decoded {
    std::int32_t width = 0, height = 0;
    std::vector<std::uint32_t> pixels;
    std::size_t dataChunks = 0;
};

// Decodes the files the encoder writes (8-bit RGB, rows without a filter, no interlace) and
// checks every rule of the format they rely on; the fault as a failed assertion.
void decode(const std::string& png, Decoded& out) {
    ASSERT_GE(png.size(), 8u);
    ASSERT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    std::string deflated;
    std::vector<std::string> types;
    for (std::size_t at = 8; at < png.size();) {
        ASSERT_LE(at + 12, png.size()) << "a chunk cut short";
        const std::uint32_t length = bigEndian(png, at);
        ASSERT_LE(at + 12 + length, png.size()) << "a chunk longer than the file";
        const std::string type = png.substr(at + 4, 4);
        const std::string data = png.substr(at + 8, length);
        const auto* typeAndData = reinterpret_cast<const Bytef*>(png.data() + at + 4);
        EXPECT_EQ(bigEndian(png, at + 8 + length), crc32(crc32(0, nullptr, 0), typeAndData, length + 4))
            << type << " checksum";
        types.push_back(type);
        if (type == "IHDR") {
            ASSERT_EQ(length, 13u);
            out.width = static_cast<std::int32_t>(bigEndian(data, 0));
            out.height = static_cast<std::int32_t>(bigEndian(data, 4));
            EXPECT_EQ(data.substr(8), std::string("\x08\x02\x00\x00\x00", 5)); // 8-bit RGB, no interlace
        }
        if (type == "IDAT") {
            deflated += data;
            ++out.dataChunks;
            EXPECT_LE(length, 1u << 20);
        }
        at += 12 + length;
    }
    ASSERT_GE(types.size(), 3u);
    EXPECT_EQ(types.front(), "IHDR");
    EXPECT_EQ(types.back(), "IEND");

    const std::size_t rowBytes = 1 + 3 * std::size_t(out.width);
    std::string raw(rowBytes * std::size_t(out.height) + 1, '\0'); // one byte more: a stream too long shows
    uLongf size = static_cast<uLongf>(raw.size());
    ASSERT_EQ(uncompress(reinterpret_cast<Bytef*>(raw.data()), &size,
                         reinterpret_cast<const Bytef*>(deflated.data()),
                         static_cast<uLong>(deflated.size())),
              Z_OK);
    ASSERT_EQ(size, rowBytes * std::size_t(out.height));
    for (std::int32_t y = 0; y < out.height; ++y) {
        const char* row = raw.data() + std::size_t(y) * rowBytes;
        ASSERT_EQ(row[0], 0) << "row " << y << " has a filter";
        for (std::int32_t x = 0; x < out.width; ++x) {
            const auto* p = reinterpret_cast<const std::uint8_t*>(row + 1 + 3 * x);
            out.pixels.push_back(std::uint32_t(p[0]) << 16 | std::uint32_t(p[1]) << 8 | p[2]);
        }
    }
}

struct Picture {
    std::int32_t width, height;
    std::size_t wordsPerLine;
    std::vector<std::uint32_t> words;
};

// A grid of lines on white, as a graph is, its pixels of distinct red, green and blue bytes
// with an alpha byte that must not show (noise: every pixel at random); the words past each
// line's width are a colour that must not show either.
Picture pattern(std::int32_t width, std::int32_t height, std::size_t padding, bool noise) {
    Picture p{width, height, std::size_t(width) + padding, {}};
    std::mt19937 random(7);
    for (std::size_t y = 0; y < std::size_t(height); ++y)
        for (std::size_t x = 0; x < p.wordsPerLine; ++x) {
            const std::uint32_t ink = 0x80000000 | std::uint32_t(x % 251) << 16 |
                                      std::uint32_t(y % 241) << 8 | std::uint32_t((x + y) % 239);
            p.words.push_back(x >= std::size_t(width)      ? 0xFFABCDEF
                              : noise                      ? 0xFF000000 | (random() & 0xFFFFFF)
                              : x % 10 == 0 || y % 10 == 0 ? ink
                                                           : 0x80FFFFFF);
        }
    return p;
}

TEST(PngWriter, WhatItWritesDecodesToThePixels) {
    const struct {
        const char* what;
        Picture picture;
        std::size_t dataChunks;
    } cases[] = {
        {"one pixel", pattern(1, 1, 0, false), 1},
        {"one row", pattern(300, 1, 0, false), 1},
        {"one column", pattern(1, 300, 0, false), 1},
        {"lines longer than the picture", pattern(37, 23, 5, false), 1},
        {"a graph-sized picture", pattern(995, 587, 0, false), 1},
        // Noise hardly compresses: its stream spans two chunks of a mebibyte.
        {"more than a chunk", pattern(700, 700, 0, true), 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Picture& p = c.picture;
        const auto png = encodePng({p.words.data(), p.width, p.height, p.wordsPerLine});
        ASSERT_TRUE(png);
        Decoded d;
        decode(*png, d);
        if (::testing::Test::HasFatalFailure()) continue;
        EXPECT_EQ(d.width, p.width);
        EXPECT_EQ(d.height, p.height);
        EXPECT_EQ(d.dataChunks, c.dataChunks);
        ASSERT_EQ(d.pixels.size(), std::size_t(p.width) * std::size_t(p.height));
        std::size_t wrong = 0;
        for (std::int32_t y = 0; y < p.height; ++y)
            for (std::int32_t x = 0; x < p.width; ++x)
                wrong += d.pixels[std::size_t(y) * std::size_t(p.width) + std::size_t(x)] !=
                         (p.words[std::size_t(y) * p.wordsPerLine + std::size_t(x)] & 0xFFFFFF);
        EXPECT_EQ(wrong, 0u) << "pixels differ";
    }
}

TEST(PngWriter, NothingForAPictureItCannotWrite) {
    const std::uint32_t pixel = 0xFF0000;
    const struct {
        const char* what;
        RgbWords picture;
    } cases[] = {
        {"no pixels", {nullptr, 1, 1, 1}},
        {"no width", {&pixel, 0, 1, 1}},
        {"no height", {&pixel, 1, 0, 1}},
        {"a negative size", {&pixel, -1, 1, 1}},
        {"lines shorter than the width", {&pixel, 2, 1, 1}},
        // A row of the widest picture no longer fits a chunk; nothing is read.
        {"too wide for the format", {&pixel, 715827883, 1, 715827883}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(encodePng(c.picture));
    }
}

} // namespace
} // namespace ximo
