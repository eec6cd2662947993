// The text files of the value lists: the lines in order, each ended by a line feed.
#pragma once

#include "files/file_status.h"

#include <string>
#include <vector>

namespace ximo {

/// The file contents of a list: every line followed by "\n", the last one included;
/// nothing else (no header).
std::string listFileText(const std::vector<std::string>& lines);

/// Writes the lines to path in the list file format, creating or replacing the file
/// atomically (a failed save leaves the old file as it was). A failure's reason reads
/// "Cannot save <path>: <why>".
FileStatus writeListFile(const std::string& path, const std::vector<std::string>& lines);

} // namespace ximo
