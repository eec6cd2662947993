// Lesson files read with toml++: the text parsed into the tree the lesson reader walks.
#pragma once

#include "lesson/lesson_file.h"
#include "lesson/lesson_tree.h"

#include <string>
#include <string_view>

namespace ximo {

/// Parses TOML text into the lesson tree; a syntax fault gives its line, column and
/// toml++'s description. Never throws.
ParsedLesson parseToml(std::string_view text);

/// Parses and reads a lesson from its text.
LessonRead readLessonText(std::string_view text);

/// Reads the lesson file at path (a regular file of at most maxLessonFileBytes); a file
/// that cannot be read gives a fault without a place, naming the reason.
LessonRead loadLessonFile(const std::string& path);

} // namespace ximo
