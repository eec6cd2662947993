// Opening a lesson: its file read and parsed, its recovery copy read back and offered at start.
// The parser (TOML text into the lesson tree) is handed in by the codec that has one.
#pragma once

#include "files/recovery_copy.h"
#include "lesson/lesson.h"
#include "lesson/lesson_file.h"
#include "lesson/lesson_tree.h"
#include "settings/prompts.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace ximo {

/// Turns the text of a lesson file into its tree, or names the syntax fault.
using LessonParser = ParsedLesson (*)(std::string_view text);

/// Parses and reads a lesson from its text.
LessonRead readLessonText(std::string_view text, LessonParser parse);

/// Reads the lesson file at path (a regular file of at most maxLessonFileBytes); a file
/// that cannot be read gives a fault without a place, naming the reason.
LessonRead loadLessonFile(const std::string& path, LessonParser parse);

/// An unsaved lesson as its recovery copy kept it.
struct RecoveredLesson {
    Lesson lesson;
    std::string path;     // its file, empty for one never saved
    std::size_t page = 0; // the page shown, from 0
};

/// Reads a lesson's recovery copy (unsavedLessonText); nothing when it is not a whole copy
/// or its lesson does not read.
std::optional<RecoveredLesson> readLessonRecovery(std::string_view text, LessonParser parse);

/// At start: offers the newest lesson copy that a program left behind and that reads whole
/// ("Recover the unsaved lesson from 10:42?"); returns it on Yes, for LessonSession::recover.
/// The copy offered is removed either way; damaged ones are set aside (offerRecovery). A copy
/// is claimed before it is parsed, so one that ends the program is not read again.
std::optional<RecoveredLesson> offerLessonRecovery(const RecoveryCopy& copies, Prompts& prompts,
                                                   LessonParser parse);

} // namespace ximo
