// The lesson commands: the windows' side of the lesson files.
#include "ui/app/LessonCommands.h"

#include "codecs/toml_lesson.h"
#include "datatable/data_table.h"
#include "lesson/lesson_file.h"
#include "plot/captions.h"
#include "settings/settings.h"
#include "ui/app/TMain1.h"
#include "ui/graph/ScreenLesson.h"
#include "ui/graph/TScreen1.h"
#include "ui/qt/QOpenedPictures.h"
#include "ui/sliders/TSliderFm.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QSettings>

#include <array>

namespace ximo {

namespace {

const char* const lessonFilter = "Lessons (*.ximo);;All files (*)";
const char* const recentKey = "lessons/recent";

} // namespace

LessonCommands::LessonCommands(State& state, Prompts& prompts, TMain1& main, TScreen1& screen,
                               TSliderFm* sliders, DataTable* table)
    : QObject(&main), m_state(state), m_prompts(prompts), m_main(main), m_screen(screen), m_sliders(sliders),
      m_table(table) {
    for (const QString& path : QSettings().value(recentKey).toStringList())
        if (m_recent.size() < recentLessonCount) m_recent.push_back(path.toStdString());
    // Quitting asks about unsaved pages first.
    m_main.installEventFilter(this);
}

void LessonCommands::addMenu(QMenuBar* bar) {
    QMenu* menu = bar->addMenu("Lesso&n");
    menu->setObjectName("Lesson1");
    auto item = [&](const char* name, const char* caption, void (LessonCommands::*handler)(),
                    QKeySequence key = {}) {
        QAction* a = menu->addAction(caption);
        a->setObjectName(name);
        if (!key.isEmpty()) a->setShortcut(key);
        connect(a, &QAction::triggered, this, handler);
    };
    item("SaveLesson1", "Save Lesson\u2026", &LessonCommands::SaveLesson1Click);
    item("OpenLesson1", "Open Lesson\u2026", &LessonCommands::OpenLesson1Click);
    QMenu* recent = menu->addMenu("Recent Lessons");
    recent->setObjectName("RecentLessons1");
    m_recentMenus.push_back(recent);
    menu->addSeparator();
    item("AddPage1", "Add Page", &LessonCommands::AddPage1Click);
    item("PageUp1", "Page Up", &LessonCommands::PageUp1Click, QKeySequence(Qt::Key_PageUp));
    item("PageDown1", "Page Down", &LessonCommands::PageDown1Click, QKeySequence(Qt::Key_PageDown));
    fillRecentMenus();
}

void LessonCommands::fillRecentMenus() {
    for (QMenu* menu : m_recentMenus) {
        menu->clear();
        for (std::size_t i = 0; i < m_recent.size(); ++i) {
            QAction* a =
                menu->addAction(QString("&%1 %2").arg(i + 1).arg(QString::fromStdString(m_recent[i])));
            a->setObjectName(QString("RecentLesson%1").arg(i + 1));
            connect(a, &QAction::triggered, this, [this, i] { openRecent(i); });
        }
        menu->setEnabled(!m_recent.empty());
    }
}

void LessonCommands::remember(const std::string& path) {
    m_recent = withRecentLesson(m_recent, path);
    QStringList list;
    for (const std::string& p : m_recent)
        list << QString::fromStdString(p);
    QSettings().setValue(recentKey, list);
    fillRecentMenus();
}

Page LessonCommands::shownPage() {
    PageControls controls;
    if (m_sliders != nullptr)
        for (std::size_t i = 0; i < controls.sliders.size(); ++i)
            controls.sliders[i] = m_sliders->bounds(int(i));
    controls.drawn = &m_screen.drawnRecord();
    return capturePage(m_state, controls, m_table);
}

bool LessonCommands::saveTo(const std::string& path) {
    if (const FileStatus saved = saveLesson(path, m_session.lesson()); !saved.ok) {
        m_prompts.error("Could not save the lesson: " + saved.reason);
        return false;
    }
    m_session.saved(path);
    remember(path);
    return true;
}

void LessonCommands::SaveLesson1Click() {
    // A graph that is no page yet becomes the lesson's first page.
    if (!m_session.hasPages()) m_session.addPage(shownPage());
    const auto path = m_prompts.saveFileName("Save Lesson", lessonFilter, m_session.path());
    if (!path || path->empty()) return;
    std::string name = *path;
    if (name.find('.', name.find_last_of('/') + 1) == std::string::npos) name += ".ximo";
    saveTo(name);
    showPageCaption();
}

bool LessonCommands::mayDiscard() {
    if (!m_session.modified()) return true;
    switch (m_prompts.askYesNoCancel("Confirm", "Save the changes to the lesson?")) {
    case DialogResult::Yes:
        SaveLesson1Click();
        return !m_session.modified();
    case DialogResult::No:
        return true;
    default:
        return false;
    }
}

void LessonCommands::OpenLesson1Click() {
    if (!mayDiscard()) return;
    const auto path = m_prompts.openFileName("Open Lesson", lessonFilter);
    if (path && !path->empty()) load(*path);
}

bool LessonCommands::openLesson(const std::string& path) {
    return mayDiscard() && load(path);
}

bool LessonCommands::load(const std::string& path) {
    LessonRead read = loadLessonFile(path);
    if (!read.ok) {
        m_prompts.error("Could not open the lesson " + path + ": " + lessonErrorText(read.error));
        return false;
    }
    if (!mayReplaceTable()) return false;
    m_session.open(std::move(read.lesson), path);
    remember(path);
    showPage(m_session.lesson().pages.front());
    return true;
}

void LessonCommands::recover(const RecoveredLesson& copy) {
    m_session.recover(copy.lesson, copy.path, copy.page);
    if (mayReplaceTable()) showPage(m_session.lesson().pages[m_session.current()]);
}

void LessonCommands::openRecent(std::size_t index) {
    if (index < m_recent.size()) openLesson(std::string(m_recent[index]));
}

void LessonCommands::AddPage1Click() {
    m_session.addPage(shownPage());
    showPageCaption();
}

bool LessonCommands::mayReplaceTable() {
    // A page brings its own table: unsaved data in the table is asked about as Close asks.
    if (m_table == nullptr || !m_table->THEREISDATA || m_table->FILEISSAVED) return true;
    m_table->CHECKTOSAVE(SaveAsker::Close1, m_prompts);
    return m_table->CLOSING;
}

void LessonCommands::PageUp1Click() {
    if (m_state.DRAWING || m_session.current() == 0 || !mayReplaceTable()) return;
    if (const Page* page = m_session.move(-1)) showPage(*page);
}

void LessonCommands::PageDown1Click() {
    if (m_state.DRAWING || m_session.current() + 1 >= m_session.lesson().pages.size() || !mayReplaceTable())
        return;
    if (const Page* page = m_session.move(+1)) showPage(*page);
}

void LessonCommands::showPage(const Page& page) {
    // The mode is chosen as the main window chooses it, then the page's settings replace
    // the start values.
    QSize screenSize(1440, 900);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) screenSize = screen->size();
    applyPage(page, m_state, screenSize.width(), screenSize.height());
    // A window already shown keeps its size and its maximised state from page to page.
    if (m_screen.isVisible())
        m_screen.resetControls();
    else
        m_screen.FIRST();
    // The window's reset moves the speed control; the page's settings stand, so that the
    // window lays itself out for the page's window, colours and labels when it shows.
    applyPageFields(page, m_state);
    if (m_screen.isVisible())
        m_screen.FormShow();
    else
        m_screen.show();
    m_screen.raise();
    // Showing sets the data options and the speed of a fresh mode.
    applyPageFields(page, m_state);
    if (m_table != nullptr) applyPageData(page, *m_table, m_session.path());
    if (m_sliders != nullptr)
        for (std::size_t i = 0; i < page.sliders.size(); ++i)
            m_sliders->setBounds(int(i), page.sliders[i]);

    if (page.BCOLOR != page.PCOLOR) m_screen.rebuildBackground();
    m_screen.lesson().showPageCaptions();
    ParameterLabels labels;
    // Only the parameters the page's formulas read are captioned.
    const std::array<double, 6> par = captionedParameters(page);
    for (std::size_t i = 0; i < labels.size(); ++i)
        if (par[i] != 0) labels[i] = parameterLabel(static_cast<int>(i), par[i]);
    m_screen.showParameterLabels(labels);

    // The page's curves, drawn at once (a page without them draws its own as Draw would);
    // the page's speed holds for the next Draw.
    m_state.DRAWSPEED = 0;
    std::vector<std::string> problems;
    if (page.curves) {
        PicturesRead pictures = readPictures(page.curves->entries);
        problems = std::move(pictures.problems);
        // A curve whose formula does not parse is left out of the plot and named.
        if (const auto fault = unparsedCurveFormula(*page.curves)) problems.push_back(curveFaultText(*fault));
        m_screen.lesson().showCurves(recordOf(*page.curves), curveResults(m_state, *page.curves),
                                     std::move(pictures.pictures));
    } else {
        if (page.CHOICE == '4' && m_table != nullptr && m_table->THEREISDATA) m_screen.PlotData1Click();
        if (page.CHOICE != '4' || page.SFUNC != "0") m_screen.DrawGraph();
    }
    // The page's speed holds for the next Draw, and the track bar shows it.
    m_screen.showDrawSpeed(page.DRAWSPEED);
    showPageCaption();
    // The page is shown without a picture it could not read, then told of it.
    if (!problems.empty()) {
        std::string text = "Page " + std::to_string(m_session.current() + 1) + ":";
        for (const std::string& problem : problems)
            text += "\n" + problem;
        m_prompts.message(text);
    }
}

void LessonCommands::showPageCaption() {
    if (!m_session.hasPages()) return;
    m_screen.setWindowTitle(
        QString::fromStdString(graphWindowCaption(m_state.CHOICE) + "    " + m_session.pageCaption()));
}

bool LessonCommands::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &m_main && event->type() == QEvent::Close && !mayDiscard()) {
        event->ignore();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace ximo
