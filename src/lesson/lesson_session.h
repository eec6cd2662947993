// The lesson open in the windows: its pages, the page shown, its file, whether pages were
// added since it was last saved, and the list of the most recent lesson files.
#pragma once

#include "lesson/lesson.h"

#include <cstddef>
#include <string>
#include <vector>

namespace ximo {

/// How many recent lessons the menus offer.
constexpr std::size_t recentLessonCount = 5;

/// The recent list with path first: an earlier entry of the same path goes, the oldest
/// beyond recentLessonCount falls off.
std::vector<std::string> withRecentLesson(std::vector<std::string> list, const std::string& path);

class LessonSession {
  public:
    bool hasPages() const { return !m_lesson.pages.empty(); }
    const Lesson& lesson() const { return m_lesson; }
    /// The page shown, from 0; meaningful only with pages.
    std::size_t current() const { return m_current; }
    const std::string& path() const { return m_path; }
    /// Pages were added since the lesson was opened or saved.
    bool modified() const { return m_modified; }

    /// "page 2 of 5" for the page shown; empty without pages.
    std::string pageCaption() const;

    /// A lesson read from path replaces the one open; its first page is shown.
    void open(Lesson lesson, const std::string& path);
    /// The lesson was written to path.
    void saved(const std::string& path);
    /// Add Page: the graph shown becomes the page after the one shown (page 1 of a new
    /// lesson), and is the page shown from now on.
    void addPage(const Page& shown);
    /// Page Down (+1) and Page Up (-1): the page to show, or null at either end.
    const Page* move(int step);

  private:
    Lesson m_lesson;
    std::size_t m_current = 0;
    std::string m_path;
    bool m_modified = false;
};

} // namespace ximo
