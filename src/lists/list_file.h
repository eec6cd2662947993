// The text files of the value lists: the lines in order, each ended by a line feed.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace ximo {

/// The file contents of a list: every line followed by "\n", the last one included;
/// nothing else (no header).
std::string listFileText(const std::vector<std::string>& lines);

/// Writes the lines to path in the list file format, creating or replacing the file.
/// Returns an error text ("Cannot write <path>: <reason>") on failure, nothing on success.
std::optional<std::string> writeListFile(const std::string& path, const std::vector<std::string>& lines);

} // namespace ximo
