// Lesson files read with toml++: the text parsed into the tree the lesson reader walks.
#pragma once

#include "files/recovery_copy.h"
#include "lesson/lesson_file.h"
#include "lesson/lesson_load.h"
#include "lesson/lesson_tree.h"
#include "settings/prompts.h"

#include <optional>
#include <string>
#include <string_view>

namespace ximo {

/// Parses TOML text into the lesson tree; a syntax fault gives its line, column and
/// toml++'s description. Never throws.
ParsedLesson parseToml(std::string_view text);

/// The lesson's openings (lesson_load.h) with this parser.
inline LessonRead readLessonText(std::string_view text) {
    return readLessonText(text, parseToml);
}
inline LessonRead loadLessonFile(const std::string& path) {
    return loadLessonFile(path, parseToml);
}
inline std::optional<RecoveredLesson> readLessonRecovery(std::string_view text) {
    return readLessonRecovery(text, parseToml);
}
inline std::optional<RecoveredLesson> offerLessonRecovery(const RecoveryCopy& copies, Prompts& prompts) {
    return offerLessonRecovery(copies, prompts, parseToml);
}

} // namespace ximo
