// Writing value lists to text files.
#include "lists/list_file.h"

#include <cerrno>
#include <cstring>
#include <fstream>

namespace ximo {

std::string listFileText(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) {
        text += line;
        text += '\n';
    }
    return text;
}

std::optional<std::string> writeListFile(const std::string& path, const std::vector<std::string>& lines) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return "Cannot write " + path + ": " + std::strerror(errno);
    const std::string text = listFileText(lines);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    out.close();
    if (!out) return "Cannot write " + path + ": " + std::strerror(errno);
    return std::nullopt;
}

} // namespace ximo
