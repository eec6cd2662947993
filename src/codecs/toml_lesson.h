// Lesson files read with toml++: the text parsed into the tree the lesson reader walks.
#pragma once

#include "files/recovery_copy.h"
#include "lesson/lesson_file.h"
#include "lesson/lesson_tree.h"
#include "settings/prompts.h"

#include <cstddef>
#include <optional>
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

/// An unsaved lesson as its recovery copy kept it.
struct RecoveredLesson {
    Lesson lesson;
    std::string path;     // its file, empty for one never saved
    std::size_t page = 0; // the page shown, from 0
};

/// Reads a lesson's recovery copy (unsavedLessonText); nothing when it is not a whole copy
/// or its lesson does not read.
std::optional<RecoveredLesson> readLessonRecovery(std::string_view text);

/// At start: offers the newest lesson copy that a program left behind and that reads whole
/// ("Recover the unsaved lesson from 10:42?"); returns it on Yes, for LessonSession::recover.
/// The copy offered is removed either way; damaged ones are set aside (offerRecovery). A copy
/// is claimed before it is parsed, so one that ends the program is not read again.
std::optional<RecoveredLesson> offerLessonRecovery(const RecoveryCopy& copies, Prompts& prompts);

} // namespace ximo
