// The file names of a lesson's pictures: from the lesson's folder in the file, whole in memory.
#include "lesson/lesson_file.h"

#include <filesystem>

namespace ximo {

namespace {

namespace fs = std::filesystem;

// The whole path of name, from the working folder when it is relative, without "." and "..".
fs::path wholePath(const std::string& name) {
    std::error_code ec;
    fs::path whole = fs::absolute(fs::path(name), ec);
    return (ec ? fs::path(name) : whole).lexically_normal();
}

template <class F> void forEachPicture(Lesson& lesson, F f) {
    for (Page& page : lesson.pages)
        if (page.curves)
            for (DrawnEntry& e : page.curves->entries)
                if (e.kind == DrawnKind::Picture && !e.picture.empty()) f(e.picture);
}

} // namespace

Lesson picturesFor(const Lesson& lesson, const std::string& lessonPath) {
    Lesson out = lesson;
    const fs::path folder = wholePath(lessonPath).parent_path();
    forEachPicture(out, [&](std::string& name) {
        const fs::path whole = wholePath(name);
        const fs::path inside = whole.lexically_relative(folder);
        const bool below = !inside.empty() && inside != "." && *inside.begin() != "..";
        name = below ? inside.generic_string() : whole.string();
    });
    return out;
}

void resolvePictures(Lesson& lesson, const std::string& lessonPath) {
    const fs::path folder = wholePath(lessonPath).parent_path();
    forEachPicture(lesson, [&](std::string& name) {
        if (fs::path(name).is_relative()) name = (folder / name).lexically_normal().string();
    });
}

} // namespace ximo
