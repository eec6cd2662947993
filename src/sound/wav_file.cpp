// Writing WAV files.
#include "sound/wav_file.h"

#include "files/atomic_save.h"
#include "sound/tone_voice.h"

#include <cstddef>

namespace ximo {

namespace {

// Builds a whole WAV file in memory, a 44-byte header followed by the samples, and passes it to an
// AtomicFile in a single write. The header's numbers and the samples all go through little, which
// puts the lowest byte first whatever the machine's own byte order.
void little(std::string& out, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out += static_cast<char>((v >> (8 * i)) & 0xff);
}

} // namespace

std::string wavBytes(const std::vector<std::int16_t>& samples) {
    constexpr std::uint32_t channels = 2, bits = 16, blockAlign = channels * bits / 8;
    const auto dataSize = static_cast<std::uint32_t>(samples.size() * sizeof(std::int16_t));
    std::string out;
    out.reserve(44 + dataSize);
    out += "RIFF";
    // This size does not count the first 8 bytes of the file: 44 - 8 = 36.
    little(out, 36 + dataSize, 4);
    out += "WAVEfmt ";
    little(out, 16, 4); // the size of the format chunk
    little(out, 1, 2);  // PCM
    little(out, channels, 2);
    little(out, soundRate, 4);
    // Bytes per second: 44100 * 4 = 176400.
    little(out, soundRate * blockAlign, 4);
    little(out, blockAlign, 2);
    little(out, bits, 2);
    out += "data";
    little(out, dataSize, 4);
    for (std::int16_t v : samples)
        little(out, static_cast<std::uint16_t>(v), 2);
    return out;
}

FileStatus writeWav(const std::string& path, const std::vector<std::int16_t>& samples) {
    AtomicFile file(path);
    if (!file.status().ok) return file.status();
    file.write(wavBytes(samples));
    return file.commit();
}

} // namespace ximo
