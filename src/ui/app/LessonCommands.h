// The lesson commands of the main window and the graph window: Save Lesson..., Open
// Lesson..., the five most recent lessons, Add Page, Page Up and Page Down.
#pragma once

#include "codecs/toml_lesson.h"
#include "lesson/lesson_session.h"
#include "settings/prompts.h"
#include "state/state.h"

#include <QObject>

#include <string>
#include <vector>

class QMenu;
class QMenuBar;

namespace ximo {

class DataTable;
class TMain1;
class TScreen1;
class TSliderFm;

class LessonCommands : public QObject {
    Q_OBJECT
  public:
    /// The sliders window and the data table may be missing (their settings then stay out of
    /// the pages). The recent lessons are read from the program's settings.
    LessonCommands(State& state, Prompts& prompts, TMain1& main, TScreen1& screen, TSliderFm* sliders,
                   DataTable* table);

    /// Adds the "Lesso&n" menu to a menu bar (the main window's and the graph window's).
    void addMenu(QMenuBar* bar);

    void SaveLesson1Click();
    void OpenLesson1Click();
    void AddPage1Click();
    void PageUp1Click();
    void PageDown1Click();
    /// Opens the recent lesson at index (0 is the most recent).
    void openRecent(std::size_t index);

    /// Opens the lesson at path (after the question about unsaved pages); a file that cannot
    /// be read is reported and changes nothing. True when it opened.
    bool openLesson(const std::string& path);
    /// The question about unsaved pages (Yes saves first); false when the user cancels.
    bool mayDiscard();
    /// A lesson left unsaved by a program that ended without a clean exit becomes the lesson
    /// open, still unsaved; its page is shown unless the table's question keeps a table with
    /// unsaved data.
    void recover(const RecoveredLesson& copy);

    const LessonSession& session() const { return m_session; }
    const std::vector<std::string>& recent() const { return m_recent; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool load(const std::string& path);
    /// The data table's question about unsaved data before a page replaces it; false on Cancel.
    bool mayReplaceTable();
    Page shownPage();
    void showPage(const Page& page);
    void showPageCaption();
    bool saveTo(const std::string& path);
    void remember(const std::string& path);
    void fillRecentMenus();

    State& m_state;
    Prompts& m_prompts;
    TMain1& m_main;
    TScreen1& m_screen;
    TSliderFm* m_sliders;
    DataTable* m_table;
    LessonSession m_session;
    std::vector<std::string> m_recent;
    std::vector<QMenu*> m_recentMenus;
};

} // namespace ximo
