// The text files of the value lists: the lines in order, each ended by a line feed.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace ximo {

/// The file contents of a list: every line followed by "\n", the last one included;
/// nothing else (no header).
std::string listFileText(const std::vector<std::string>& lines);

/// Writes the lines to path in the list file format, creating or replacing the file
/// atomically (a failed save leaves the old file as it was). Returns an error text
/// ("Cannot save <path>: <reason>") on failure, nothing on success.
std::optional<std::string> writeListFile(const std::string& path, const std::vector<std::string>& lines);

} // namespace ximo
