// Reading a whole file into memory.
#include "files/file_bytes.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <ios>
#include <system_error>

namespace ximo {

FileStatus readFileBytes(const std::string& path, std::uintmax_t maxBytes, std::string& bytes) {
    std::error_code ec;
    const std::filesystem::path file(path);
    const std::filesystem::file_status status = std::filesystem::status(file, ec);
    // A link loop, a folder that may not be searched: the system's reason, not "no such file".
    if (ec && status.type() != std::filesystem::file_type::not_found) return {false, ec.message()};
    if (!std::filesystem::exists(status)) return {false, "no such file"};
    if (!std::filesystem::is_regular_file(status)) return {false, "not a regular file"};
    auto size = std::filesystem::file_size(file, ec);
    if (ec) return {false, ec.message()};
    if (size > maxBytes) return {false, "the file is larger than " + std::to_string(maxBytes >> 20) + " MiB"};
    // The whole file goes straight into bytes: the stream needs no buffer of its own.
    std::ifstream in;
    in.rdbuf()->pubsetbuf(nullptr, 0);
    in.open(file, std::ios::binary);
    if (!in) return {false, std::strerror(errno)};
    bytes.assign(static_cast<std::size_t>(size), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(size));
    if (static_cast<std::uintmax_t>(in.gcount()) != size) return {false, "read error"};
    return {};
}

} // namespace ximo
