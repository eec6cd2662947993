// Opened pictures drawn again and read back.
#include "ui/qt/QOpenedPictures.h"

#include "expr/excerpt.h"
#include "graph/full_graph.h"
#include "ui/qt/QDeviceCanvas.h"
#include "ui/qt/QImageFiles.h"
#include "ui/qt/QPainterCanvas.h"

#include <algorithm>
#include <filesystem>

namespace ximo {

// Finds, checks, draws and loads the images behind a record's Picture entries, through a map keyed
// by file name. The lookup gives a null image both for a missing map and for a missing name, and
// the completeness check and the drawer both rest on that. readPictures fills such a map from
// disk, which the other functions then take by pointer.
QImage openedPicture(const OpenedPictures* pictures, const DrawnEntry& entry) {
    if (pictures == nullptr) return {};
    const auto found = pictures->find(entry.picture);
    return found == pictures->end() ? QImage() : found->second;
}

bool holdsPictures(const DrawnRecord& record, const OpenedPictures* pictures) {
    const auto& entries = record.entries();
    // A record without Picture entries passes even when pictures is null, since entries of other
    // kinds need nothing.
    return std::all_of(entries.begin(), entries.end(), [&](const DrawnEntry& e) {
        return e.kind != DrawnKind::Picture || !openedPicture(pictures, e).isNull();
    });
}

PictureDrawer pictureDrawer(const OpenedPictures* pictures) {
    // The lambda keeps the pointer, not a copy of the map, so the map must outlive the drawer.
    return [pictures](const DrawnEntry& entry, Canvas& image1) {
        const QImage picture = openedPicture(pictures, entry);
        if (picture.isNull()) return;
        const Rect whole{0, 0, image1.width(), image1.height()};
        if (auto* screen = dynamic_cast<QPainterCanvas*>(&image1))
            screen->stretchDraw(whole, picture);
        else if (auto* device = dynamic_cast<QDeviceCanvas*>(&image1))
            device->drawPicture(whole, picture);
    };
}

PicturesRead readPictures(const std::vector<DrawnEntry>& entries) {
    PicturesRead out;
    for (const DrawnEntry& e : entries) {
        // A name already loaded is skipped, but one that failed is tried again at its next entry,
        // so the same problem can come up twice and is searched for before it is added.
        if (e.kind != DrawnKind::Picture || out.pictures.count(e.picture) > 0) continue;
        const std::string& name = e.picture;
        std::string problem;
        QImage picture;
        if (name.empty()) {
            problem = "the picture was pasted, not opened from a file, so it is not kept";
        } else if (std::error_code ec; !std::filesystem::is_regular_file(name, ec)) {
            problem = "the picture " + excerpt(name) + " does not exist or is not a file";
        } else if (!isBitmapKind(imageKindOf(name))) {
            problem = "the picture " + excerpt(name) + " is not a BMP, JPEG or PNG file";
        } else if (const FileStatus read = readImage(name, picture); !read.ok) {
            problem = "the picture cannot be read: " + read.reason;
        }
        if (problem.empty())
            out.pictures.emplace(name, std::move(picture));
        else if (std::find(out.problems.begin(), out.problems.end(), problem) == out.problems.end())
            out.problems.push_back(std::move(problem));
    }
    return out;
}

} // namespace ximo
