// Graph image files through Qt's image I/O: BMP, JPEG (quality 100) and PNG, read with an
// allocation limit and written through a temporary file that replaces the target only
// when the whole picture is written.
#pragma once

#include "graph/full_graph.h"

#include <QImage>

#include <string>
#include <variant>

namespace ximo {

/// Largest picture the graph commands read, in megabytes of decoded pixels.
constexpr int imageAllocationLimitMb = 256;

/// Writes the picture to path in the given kind (not None). Returns an empty text, or a
/// one-line reason; a failed write leaves any earlier file at path as it was.
std::string writeImage(const QImage& image, const std::string& path, ImageKind kind);

/// Reads a picture; on failure, a one-line reason instead (missing file, not a picture,
/// a damaged or truncated file, a picture too large to open).
std::variant<QImage, std::string> readImage(const std::string& path);

} // namespace ximo
