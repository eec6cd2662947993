// Saving a file so that a failed save never destroys the file it replaces.
#pragma once

#include "files/file_status.h"

#include <string>
#include <string_view>

namespace ximo {

/// Writes text to the file path names: into a new file beside it, flushed to the disk and
/// renamed over it. A symbolic link is followed to the file it names, which is replaced
/// while the link stays; the file keeps its permission bits. On failure the old file is as
/// it was and the reason says why, for example "cannot create a file in the folder /srv:
/// Permission denied".
FileStatus saveFileAtomically(const std::string& path, std::string_view text);

} // namespace ximo
