// The lesson file: TOML text written from a lesson, and a lesson read from the parsed text
// with every fault named by its line, column, key and range.
#pragma once

#include "files/file_status.h"
#include "lesson/lesson.h"
#include "lesson/lesson_tree.h"

#include <optional>
#include <string>
#include <string_view>

namespace ximo {

/// The lesson as the text of a lesson file: `format = 1`, then one [[page]] table per page
/// with every key written, numbers in the shortest text that reads back to the same value.
std::string writeLesson(const Lesson& lesson);

/// Writes the lesson's text to path through the atomic save, its pictures named as
/// picturesFor(lesson, path) names them; the reason when it failed. A text that could not be
/// read again (longer than maxLessonFileBytes, or beyond the limits of toml_limits.h) is not
/// written.
FileStatus saveLesson(const std::string& path, const Lesson& lesson);

/// The lesson with its pictures named as the lesson file at lessonPath keeps them: a picture
/// in that file's folder or below it by its path from the folder (the folder moves or is
/// copied with its pictures), any other by its whole path (a picture shared from elsewhere
/// stays found when the lesson alone moves). A relative name is first taken from the working
/// folder.
Lesson picturesFor(const Lesson& lesson, const std::string& lessonPath);

/// Makes the relative picture names of the lesson whole paths from the folder of the lesson
/// file at lessonPath, as a lesson read from that file means them.
void resolvePictures(Lesson& lesson, const std::string& lessonPath);

/// What reading a lesson gives: the lesson, or the first fault found.
struct [[nodiscard]] LessonRead {
    Lesson lesson;
    bool ok = true;
    LessonError error;
};

/// Reads a lesson from the parsed file. A key left out keeps its start value; an unknown
/// key, a value of the wrong type or out of its range, an unknown format and a lesson
/// without pages are faults, named with the place of the key or value.
LessonRead readLesson(const LessonNode& root);

/// "#RRGGBB" for a colour 0x00BBGGRR, and back (nothing for another text).
std::string colorText(Color color);
std::optional<Color> colorFromText(std::string_view text);

} // namespace ximo
