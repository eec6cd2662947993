// The lesson open in the windows and the recent lessons.
#include "lesson/lesson_session.h"

#include "lesson/lesson_file.h"

#include <algorithm>
#include <charconv>

namespace ximo {

std::vector<std::string> withRecentLesson(std::vector<std::string> list, const std::string& path) {
    list.erase(std::remove(list.begin(), list.end(), path), list.end());
    list.insert(list.begin(), path);
    if (list.size() > recentLessonCount) list.resize(recentLessonCount);
    return list;
}

std::string LessonSession::pageCaption() const {
    if (!hasPages()) return {};
    return "page " + std::to_string(m_current + 1) + " of " + std::to_string(m_lesson.pages.size());
}

void LessonSession::open(Lesson lesson, const std::string& path) {
    m_lesson = std::move(lesson);
    m_current = 0;
    m_path = path;
    m_modified = false;
}

void LessonSession::saved(const std::string& path) {
    m_path = path;
    m_modified = false;
}

void LessonSession::addPage(const Page& shown) {
    const std::size_t at = hasPages() ? m_current + 1 : 0;
    m_lesson.pages.insert(m_lesson.pages.begin() + static_cast<std::ptrdiff_t>(at), shown);
    m_current = at;
    m_modified = true;
}

const Page* LessonSession::move(int step) {
    if (!hasPages()) return nullptr;
    const auto target = static_cast<std::ptrdiff_t>(m_current) + step;
    if (target < 0 || target >= static_cast<std::ptrdiff_t>(m_lesson.pages.size())) return nullptr;
    m_current = static_cast<std::size_t>(target);
    return &m_lesson.pages[m_current];
}

void LessonSession::recover(Lesson lesson, const std::string& path, std::size_t page) {
    m_lesson = std::move(lesson);
    m_current = m_lesson.pages.empty() ? 0 : std::min(page, m_lesson.pages.size() - 1);
    m_path = path;
    m_modified = true;
}

namespace {

// The copy: a heading, the page shown, then the file name and the lesson's text each after
// its length in bytes, so that any name and text come back whole; "end" shows the copy is.
constexpr std::string_view recoveryHeading = "ximo lesson recovery 1\n";

// Reads "WORD N\n" at the start of text into n; text moves past it.
bool readCount(std::string_view& text, std::string_view word, std::size_t& n) {
    if (!text.starts_with(word) || text.size() <= word.size() || text[word.size()] != ' ') return false;
    text.remove_prefix(word.size() + 1);
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (ec != std::errc() || end == text.data() + text.size() || *end != '\n') return false;
    text.remove_prefix(static_cast<std::size_t>(end - text.data()) + 1);
    return true;
}

// Reads "WORD N\n" and the N bytes and newline after it; N is compared without adding to
// it, which would wrap for the largest counts.
bool readBlock(std::string_view& text, std::string_view word, std::string& block) {
    std::size_t n = 0;
    if (!readCount(text, word, n) || n >= text.size() || text[n] != '\n') return false;
    block.assign(text.substr(0, n));
    text.remove_prefix(n + 1);
    return true;
}

} // namespace

std::optional<std::string> unsavedLessonText(const LessonSession& session) {
    if (!session.modified() || !session.hasPages()) return std::nullopt;
    const std::string lesson = writeLesson(session.lesson());
    std::string text(recoveryHeading);
    text += "page " + std::to_string(session.current()) + "\n";
    text += "path " + std::to_string(session.path().size()) + "\n" + session.path() + "\n";
    text += "lesson " + std::to_string(lesson.size()) + "\n" + lesson + "\n";
    return text + "end\n";
}

std::optional<LessonRecoveryParts> splitLessonRecovery(std::string_view text) {
    LessonRecoveryParts parts;
    if (!text.starts_with(recoveryHeading)) return std::nullopt;
    text.remove_prefix(recoveryHeading.size());
    if (!readCount(text, "page", parts.page) || !readBlock(text, "path", parts.path) ||
        !readBlock(text, "lesson", parts.lessonText) || text != "end\n")
        return std::nullopt;
    return parts;
}

} // namespace ximo
