// Sound files: 16-bit PCM WAV, stereo at soundRate.
#pragma once

#include "files/file_status.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ximo {

/// The bytes of a WAV file (RIFF, PCM, 16 bits, two channels, soundRate) holding the
/// interleaved stereo samples, left first.
std::string wavBytes(const std::vector<std::int16_t>& samples);

/// Writes the samples as a WAV file to path through an AtomicFile: on failure the reason says
/// why and the old file is as it was.
FileStatus writeWav(const std::string& path, const std::vector<std::int16_t>& samples);

} // namespace ximo
