// Saving a file so that a failed save never destroys the file it replaces.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ximo {

/// Writes text to the file path names: into a new file beside it, flushed to the disk and
/// renamed over it. A symbolic link is followed to the file it names, which is replaced
/// while the link stays; the file keeps its permission bits. Returns nothing on success,
/// otherwise the reason (the old file is then as it was), for example "cannot create a
/// file in the folder /srv: Permission denied".
std::optional<std::string> saveFileAtomically(const std::string& path, std::string_view text);

} // namespace ximo
