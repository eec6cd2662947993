// The lesson open in the windows: its pages, the page shown, its file, whether pages were
// added since it was last saved, and the list of the most recent lesson files.
#pragma once

#include "lesson/lesson.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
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
    /// A recovery copy replaces the lesson open: its pages, file and page shown (the last
    /// one when it has fewer pages), still unsaved.
    void recover(Lesson lesson, const std::string& path, std::size_t page);

  private:
    Lesson m_lesson;
    std::size_t m_current = 0;
    std::string m_path;
    bool m_modified = false;
};

/// The recovery copy of the open lesson while it has unsaved pages: the page shown, its
/// file and the lesson's text. Nothing when there is nothing to lose.
std::optional<std::string> unsavedLessonText(const LessonSession& session);

/// What a lesson's recovery copy holds, the lesson still as the text of a lesson file.
struct LessonRecoveryParts {
    std::size_t page = 0;
    std::string path;
    std::string lessonText;
};

/// Splits a recovery copy into its parts; nothing when the text is not a whole copy (cut
/// short, damaged).
std::optional<LessonRecoveryParts> splitLessonRecovery(std::string_view text);

} // namespace ximo
