// The lesson open in the windows and the recent lessons.
#include "lesson/lesson_session.h"

#include <algorithm>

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

} // namespace ximo
