// Reading a whole file into memory, with a bound on its size.
#pragma once

#include "files/file_status.h"

#include <cstdint>
#include <string>

namespace ximo {

/// Reads a whole regular file of at most maxBytes.
FileStatus readFileBytes(const std::string& path, std::uintmax_t maxBytes, std::string& bytes);

} // namespace ximo
