// The opened pictures a plot's record names, kept as images beside it, drawn again on any
// canvas, and read back from their files for a lesson page.
#pragma once

#include "graph/drawn_replay.h"
#include "plot/drawn_record.h"

#include <QImage>

#include <map>
#include <string>
#include <vector>

namespace ximo {

/// The pictures of a record's Picture entries by their file names ("" for a pasted one).
using OpenedPictures = std::map<std::string, QImage>;

/// The picture an entry names, or a null image when pictures does not hold it.
QImage openedPicture(const OpenedPictures* pictures, const DrawnEntry& entry);

/// Whether every Picture entry of the record has its picture in pictures.
bool holdsPictures(const DrawnRecord& record, const OpenedPictures* pictures);

/// Draws an entry's picture stretched over the whole canvas: on the screen's canvas as Open
/// Graph drew it, on a device's at the device's resolution; an entry without its picture is
/// left out.
PictureDrawer pictureDrawer(const OpenedPictures* pictures);

/// The pictures of some entries read from their files, and a line for each that could not be.
struct [[nodiscard]] PicturesRead {
    OpenedPictures pictures;
    std::vector<std::string> problems; // "the picture /a/b.png does not exist or is not a file"
};

/// Reads the pictures the Picture entries name, as Open Graph reads a picture: a regular file
/// of a picture kind, through readImage.
PicturesRead readPictures(const std::vector<DrawnEntry>& entries);

} // namespace ximo
