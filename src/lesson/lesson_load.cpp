// Opening a lesson from its file or its recovery copy.
#include "lesson/lesson_load.h"

#include "files/file_bytes.h"
#include "lesson/lesson_session.h"
#include "settings/recovery_offer.h"

#include <utility>

namespace ximo {

// Text goes through the caller's parser and then readLesson, and the first stage that fails
// supplies the error. Both the file and the recovery route share this step, which knows no path,
// so each resolves relative picture names itself afterwards.
LessonRead readLessonText(std::string_view text, LessonParser parse) {
    const ParsedLesson parsed = parse(text);
    if (!parsed.ok) {
        LessonRead failed;
        failed.ok = false;
        failed.error = parsed.error;
        return failed;
    }
    return readLesson(parsed.root);
}

LessonRead loadLessonFile(const std::string& path, LessonParser parse) {
    std::string bytes;
    const FileStatus status = readFileBytes(path, maxLessonFileBytes, bytes);
    if (!status.ok) {
        LessonRead failed;
        failed.ok = false;
        failed.error = {0, 0, "cannot read the lesson " + path + ": " + status.reason};
        return failed;
    }
    LessonRead read = readLessonText(bytes, parse);
    if (read.ok) resolvePictures(read.lesson, path);
    return read;
}

std::optional<RecoveredLesson> readLessonRecovery(std::string_view text, LessonParser parse) {
    const auto parts = splitLessonRecovery(text);
    if (!parts) return std::nullopt;
    LessonRead read = readLessonText(parts->lessonText, parse);
    // The page counts from 0, so with 3 pages 0 to 2 pass and 3 rejects the whole copy.
    if (!read.ok || parts->page >= read.lesson.pages.size()) return std::nullopt;
    // A lesson never saved has no folder to resolve from, so its picture names stay as written.
    if (!parts->path.empty()) resolvePictures(read.lesson, parts->path);
    return RecoveredLesson{std::move(read.lesson), parts->path, parts->page};
}

std::optional<RecoveredLesson> offerLessonRecovery(const RecoveryCopy& copies, Prompts& prompts,
                                                   LessonParser parse) {
    // Filled by the reader's callback, which returns only a bool; each call overwrites it, so a
    // failed read leaves it empty.
    std::optional<RecoveredLesson> copy;
    // The copy holds the lesson's text and a few lines beside it.
    const RecoveryReader reader{"lesson", maxLessonFileBytes + 64 * 1024,
                                [&copy, parse](std::string_view text) {
                                    copy = readLessonRecovery(text, parse);
                                    return copy.has_value();
                                }};
    // A copy that read whole may still be held here, so a false result must discard it.
    if (!offerRecovery(copies, reader, prompts)) return std::nullopt;
    return copy;
}

} // namespace ximo
