// Writing value lists to text files.
#include "lists/list_file.h"

#include "files/atomic_save.h"

namespace ximo {

// Builds the whole text in memory, so the atomic save receives the complete contents in one call;
// an empty list gives an empty text and still goes through the save.
std::string listFileText(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) {
        text += line;
        text += '\n';
    }
    return text;
}

FileStatus writeListFile(const std::string& path, const std::vector<std::string>& lines) {
    FileStatus status = saveFileAtomically(path, listFileText(lines));
    if (!status.ok) status.reason = "Cannot save " + path + ": " + status.reason;
    return status;
}

} // namespace ximo
