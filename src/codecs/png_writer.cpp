// A PNG encoder for graph pictures: 8-bit RGB, no row filter, deflated as runs.
#include "codecs/png_writer.h"

#include <zlib.h>

#include <array>
#include <limits>
#include <vector>

namespace ximo {

namespace {

void putUint32(std::string& out, std::uint32_t v) {
    out.push_back(static_cast<char>(v >> 24));
    out.push_back(static_cast<char>(v >> 16));
    out.push_back(static_cast<char>(v >> 8));
    out.push_back(static_cast<char>(v));
}

// Appends a chunk whose data already sits at the end of out, after its length and type.
void closeChunk(std::string& out, std::size_t typeAt) {
    const std::size_t dataSize = out.size() - typeAt - 4;
    for (int i = 0; i < 4; ++i)
        out[typeAt - 4 + i] = static_cast<char>(dataSize >> (24 - 8 * i));
    const auto* type = reinterpret_cast<const Bytef*>(out.data() + typeAt);
    putUint32(out,
              static_cast<std::uint32_t>(crc32(crc32(0, nullptr, 0), type, static_cast<uInt>(dataSize + 4))));
}

std::size_t openChunk(std::string& out, const char (&type)[5]) {
    putUint32(out, 0); // the length, filled in by closeChunk
    const std::size_t typeAt = out.size();
    out.append(type, 4);
    return typeAt;
}

} // namespace

std::optional<std::string> encodePng(const RgbWords& picture) {
    const std::int32_t w = picture.width, h = picture.height;
    if (picture.pixels == nullptr || w <= 0 || h <= 0 || picture.wordsPerLine < std::size_t(w)) return {};
    // A row of w pixels is 3w bytes and its filter byte; a chunk holds under 2^31 bytes.
    constexpr std::int32_t maxWidth = (std::numeric_limits<std::int32_t>::max() - 1) / 3;
    if (w > maxWidth) return {};

    std::string out("\x89PNG\r\n\x1a\n", 8);
    std::size_t at = openChunk(out, "IHDR");
    putUint32(out, std::uint32_t(w));
    putUint32(out, std::uint32_t(h));
    out += std::string("\x08\x02\x00\x00\x00", 5); // 8 bits, RGB, deflate, no filter choice, no interlace
    closeChunk(out, at);

    z_stream z{};
    // The run-length strategy matches repeats at distance one pixel's byte or a few: long runs
    // of background, axes and frames. Its level makes no difference.
    if (deflateInit2(&z, 1, Z_DEFLATED, 15, 8, Z_RLE) != Z_OK) return {};
    const std::size_t rowBytes = 1 + 3 * std::size_t(w);
    std::vector<Bytef> row(rowBytes);
    std::string deflated;
    std::array<Bytef, 1 << 16> buffer{};
    bool failed = false;
    const auto drain = [&](int flush) {
        do {
            z.next_out = buffer.data();
            z.avail_out = static_cast<uInt>(buffer.size());
            if (deflate(&z, flush) == Z_STREAM_ERROR) {
                failed = true;
                return;
            }
            deflated.append(reinterpret_cast<const char*>(buffer.data()), buffer.size() - z.avail_out);
        } while (z.avail_out == 0);
    };
    for (std::int32_t y = 0; y < h && !failed; ++y) {
        const std::uint32_t* source = picture.pixels + std::size_t(y) * picture.wordsPerLine;
        Bytef* p = row.data();
        *p++ = 0; // filter: none
        for (std::int32_t x = 0; x < w; ++x) {
            const std::uint32_t v = source[x];
            *p++ = static_cast<Bytef>(v >> 16);
            *p++ = static_cast<Bytef>(v >> 8);
            *p++ = static_cast<Bytef>(v);
        }
        z.next_in = row.data();
        z.avail_in = static_cast<uInt>(rowBytes);
        drain(y + 1 == h ? Z_FINISH : Z_NO_FLUSH);
    }
    deflateEnd(&z);
    if (failed) return {};

    // IDAT chunks of at most a mebibyte: readers that hold a chunk whole stay small.
    constexpr std::size_t chunkBytes = std::size_t(1) << 20;
    for (std::size_t from = 0; from < deflated.size(); from += chunkBytes) {
        at = openChunk(out, "IDAT");
        out.append(deflated, from, chunkBytes);
        closeChunk(out, at);
    }
    at = openChunk(out, "IEND");
    closeChunk(out, at);
    return out;
}

} // namespace ximo
