// Writing value lists to text files.
#include "lists/list_file.h"

#include "files/atomic_save.h"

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
    if (auto failure = saveFileAtomically(path, listFileText(lines)))
        return "Cannot save " + path + ": " + *failure;
    return std::nullopt;
}

} // namespace ximo
