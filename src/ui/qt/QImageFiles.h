// Graph image files through Qt's image I/O: BMP, JPEG (quality 100) and PNG, read with an
// allocation limit and written through a temporary file that replaces the target only
// when the whole picture is written.
#pragma once

#include "files/file_status.h"
#include "graph/full_graph.h"

#include <QImage>

#include <string>

namespace ximo {

/// Largest picture the graph commands read, in megabytes of decoded pixels.
constexpr int imageAllocationLimitMb = 256;

/// Writes the picture to path (the system's bytes) in the given kind (not None) through an
/// AtomicFile. A failure has a one-line reason with the system's own ("Could not save
/// /a/b.png: No space left on device"), leaves any earlier file at path as it was, and a
/// path that names no regular file (a device, a FIFO) is refused.
FileStatus writeImage(const QImage& image, const std::string& path, ImageKind kind);

/// Reads a picture into image; a failure has a one-line reason (missing file, not a
/// picture, a damaged or truncated file, a picture too large to open) and leaves image as it was.
FileStatus readImage(const std::string& path, QImage& image);

} // namespace ximo
