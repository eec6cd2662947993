// The lesson commands in the windows: opening shows a page as `ximo plot --lesson` draws
// it, pages move with their caption, a faulty file changes nothing, unsaved pages are asked
// about, and the recent lessons are offered.
#include "codecs/csv_reader.h"
#include "codecs/toml_lesson.h"
#include "datatable/cell_format.h"
#include "datatable/data_table.h"
#include "lesson/lesson_file.h"
#include "support/batch_run.h"
#include "support/graph_window_harness.h"
#include "support/temp_dir.h"
#include "ui/app/LessonCommands.h"

#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>

#include <memory>

using namespace ximo;

namespace {
// The test data folder comes from the test's environment.
const std::string threePages =
    qEnvironmentVariable("XIMO_TEST_DATA").toStdString() + "/lesson/three_pages.ximo";
} // namespace

class TLessonCommandsTest : public testing::GraphWindowTest<> {
    Q_OBJECT
  protected:
    void setUp() override {
        GraphWindowTest::setUp();
        // The recent lessons go to a settings file of the test's own.
        QStandardPaths::setTestModeEnabled(true);
        QCoreApplication::setOrganizationName("XimoTest");
        QCoreApplication::setApplicationName("TLessonCommands");
        QSettings().clear();
        m_table = std::make_unique<DataTable>(m_w->state, m_csv);
        m_lessons = std::make_unique<LessonCommands>(m_w->state, m_w->prompts, m_w->main(), m_w->screen(),
                                                     nullptr, m_table.get());
        m_lessons->addMenu(m_w->screen().MainMenu1);
    }
    void tearDown() override {
        m_lessons.reset();
        m_table.reset();
        QSettings().clear();
        GraphWindowTest::tearDown();
    }

    // What `ximo plot --lesson` writes for the page, on a window of the graph window's size.
    QImage plotted(int page, const std::string& lesson = threePages) {
        const std::string png = m_dir.file("page.png");
        const auto r = testing::runBinary(
            {"plot", "--lesson", lesson, "--page", std::to_string(page), "--size",
             std::to_string(m_w->screen().width()) + "x" + std::to_string(m_w->screen().height()), "--out",
             png});
        if (r.code != 0) qWarning("%s", r.err.c_str());
        return QImage(QString::fromStdString(png)).convertToFormat(QImage::Format_RGB32);
    }

    testing::TempDir m_dir;
    CsvReader m_csv;
    std::unique_ptr<DataTable> m_table;
    std::unique_ptr<LessonCommands> m_lessons;

  private slots:
    void openingShowsThePageAsThePlotCommandDrawsIt() {
        QVERIFY(m_lessons->openLesson(threePages));
        const State& s = m_w->state;
        QCOMPARE(s.CHOICE, '1');
        QCOMPARE(s.SFUNC, std::string("a*x^2-3"));
        QCOMPARE(s.A, 0.5);
        QCOMPARE(s.TITLE, std::string("A family of parabolas"));
        QVERIFY(m_w->screen().isVisible());
        QVERIFY(m_w->screen().windowTitle().endsWith("page 1 of 3"));
        QCOMPARE(m_w->screen().lmap().image().convertToFormat(QImage::Format_RGB32), plotted(1));

        m_lessons->PageDown1Click();
        m_lessons->PageDown1Click();
        QCOMPARE(s.CHOICE, '2');
        QCOMPARE(s.DCOLOR, Color{0x0000C0});
        QVERIFY(m_w->screen().windowTitle().endsWith("page 3 of 3"));
        QCOMPARE(m_w->screen().lmap().image().convertToFormat(QImage::Format_RGB32), plotted(3));
    }

    void anOverlayOfCurvesReopensAsTheWindowHadIt() {
        m_w->choose('1');
        m_w->enterFunction("x^2");
        m_w->draw();
        m_w->enterFunction("-x^2/2");
        m_w->state.DCOLOR = colors::red;
        m_w->draw();
        m_w->prompts.lines.push_back({DialogResult::Ok, "1.5"});
        m_w->screen().menuItem("VerticalLine")->trigger();
        m_w->enterFunction("3*sin(2*x)");
        m_w->state.DCOLOR = colors::green;
        m_w->state.DMINX = -2;
        m_w->draw();
        QCOMPARE(m_w->screen().drawnRecord().entries().size(), std::size_t{4});
        const QImage plot = m_w->screen().image1().image();
        const QImage full = m_w->screen().lmap().image().convertToFormat(QImage::Format_RGB32);

        const std::string path = m_dir.file("overlay.ximo");
        m_w->prompts.files.push_back(path);
        m_w->screen().menuItem("SaveLesson1")->trigger();
        const std::string saved = testing::readBytes(path);
        QVERIFY(saved.find("curves = [") != std::string::npos);

        // Another mode empties the plot; opening the lesson draws the same overlay again.
        m_w->choose('2');
        QVERIFY(m_lessons->openLesson(path));
        QCOMPARE(m_w->state.CHOICE, '1');
        QCOMPARE(m_w->state.SFUNC, std::string("3*sin(2*x)"));
        QCOMPARE(m_w->screen().image1().image(), plot);
        QCOMPARE(m_w->screen().lmap().image().convertToFormat(QImage::Format_RGB32), full);
        QCOMPARE(plotted(1, path), full);

        // The reopened graph is the same page again, and the same file.
        m_lessons->AddPage1Click();
        QCOMPARE(m_lessons->session().lesson().pages.size(), std::size_t{2});
        QVERIFY(m_lessons->session().lesson().pages[1] == m_lessons->session().lesson().pages[0]);
        QVERIFY(saveLesson(m_dir.file("again.ximo"), Lesson{{m_lessons->session().lesson().pages[1]}}).ok);
        QCOMPARE(testing::readBytes(m_dir.file("again.ximo")), saved);
    }

    void anIntegralCurveShowsItsResultsAgain() {
        m_w->choose('5');
        m_w->enterFunction("x^2");
        m_w->state.DMINX = 0, m_w->state.DMAXX = 2;
        m_w->draw();
        const QString integral = m_w->screen().Label3->text();
        QVERIFY(!integral.isEmpty());
        const std::string path = m_dir.file("integral.ximo");
        m_w->prompts.files.push_back(path);
        m_lessons->SaveLesson1Click();
        m_w->choose('1');
        QVERIFY(m_lessons->openLesson(path));
        QCOMPARE(m_w->screen().Label3->text(), integral);
        QCOMPARE(m_w->screen().lmap().image().convertToFormat(QImage::Format_RGB32), plotted(1, path));
    }

    void pagesMoveWithinTheLesson() {
        QVERIFY(m_lessons->openLesson(threePages));
        m_lessons->PageUp1Click(); // already on the first page
        QCOMPARE(m_lessons->session().current(), std::size_t{0});
        m_lessons->PageDown1Click();
        QCOMPARE(m_w->state.CHOICE, '5');
        QCOMPARE(m_w->state.AREACHOICE, '5');
        QCOMPARE(m_w->state.SUB, 10);
        QCOMPARE(m_w->screen().windowTitle(),
                 QString("        Ximo  Approximating Integrals    page 2 of 3"));
        m_w->screen().menuItem("PageUp1")->trigger();
        QCOMPARE(m_w->state.CHOICE, '1');
        QVERIFY(!m_lessons->session().modified());
    }

    void aFaultyFileChangesNothing() {
        m_w->choose('2');
        m_w->state.SFUNC = "sin(3*t)";
        m_w->state.TITLE = "kept";
        const std::string bad = m_dir.file("bad.ximo");
        testing::writeBytes(bad, "format = 1\n[[page]]\nmode = \"polar\"\nstep = -1\n");
        const QString before = m_w->screen().windowTitle();
        m_w->prompts.files.push_back(bad);
        m_w->screen().menuItem("OpenLesson1")->trigger();
        QCOMPARE(m_w->prompts.messages.size(), std::size_t{1});
        QVERIFY(m_w->prompts.messages[0].find("line 4, column 8: page 1: step = -1.0 is out of its range") !=
                std::string::npos);
        QCOMPARE(m_w->state.CHOICE, '2');
        QCOMPARE(m_w->state.SFUNC, std::string("sin(3*t)"));
        QCOMPARE(m_w->state.TITLE, std::string("kept"));
        QCOMPARE(m_w->screen().windowTitle(), before);
        QVERIFY(!m_lessons->session().hasPages());
        QVERIFY(m_lessons->recent().empty());
    }

    void unsavedTableDataIsAskedAboutFirst() {
        m_w->choose('1');
        m_w->state.SFUNC = "x^5";
        QVERIFY(m_table->loadTextData("1 2\n3 4\n", "typed", 2).ok);
        m_table->FILEISSAVED = false;
        m_w->prompts.answers.push_back(DialogResult::Cancel);
        QVERIFY(!m_lessons->openLesson(threePages));
        QCOMPARE(m_w->state.SFUNC, std::string("x^5"));
        QCOMPARE(m_table->cell(2, 2), formatCell(4));
        QVERIFY(m_w->prompts.questions.back().rfind("Save the File", 0) == 0);
        m_w->prompts.answers.push_back(DialogResult::No);
        QVERIFY(m_lessons->openLesson(threePages));
        QVERIFY(!m_table->THEREISDATA);
    }

    void addedPagesAreSavedOrAskedAbout() {
        m_w->choose('1');
        m_w->state.SFUNC = "x^3";
        m_lessons->AddPage1Click();
        QVERIFY(m_w->screen().windowTitle().endsWith("page 1 of 1"));
        m_w->state.SFUNC = "x^4";
        m_lessons->AddPage1Click();
        QVERIFY(m_w->screen().windowTitle().endsWith("page 2 of 2"));
        QVERIFY(m_lessons->session().modified());

        // Cancel keeps everything; No opens the other lesson and drops the pages.
        m_w->prompts.answers.push_back(DialogResult::Cancel);
        QVERIFY(!m_lessons->openLesson(threePages));
        QCOMPARE(m_w->state.SFUNC, std::string("x^4"));
        QCOMPARE(m_w->prompts.questions.back(), std::string("Save the changes to the lesson?"));

        // Yes saves first.
        const std::string mine = m_dir.file("mine");
        m_w->prompts.answers.push_back(DialogResult::Yes);
        m_w->prompts.files.push_back(mine);
        QVERIFY(m_lessons->openLesson(threePages));
        const LessonRead saved = loadLessonFile(mine + ".ximo");
        QVERIFY(saved.ok);
        QCOMPARE(saved.lesson.pages.size(), std::size_t{2});
        QCOMPARE(saved.lesson.pages[0].SFUNC, std::string("x^3"));
        QCOMPARE(saved.lesson.pages[1].SFUNC, std::string("x^4"));
        QCOMPARE(m_lessons->recent(), (std::vector<std::string>{threePages, mine + ".ximo"}));
    }

    void quittingAsksAboutUnsavedPages() {
        m_w->choose('1');
        m_lessons->AddPage1Click();
        m_w->prompts.answers.push_back(DialogResult::Cancel);
        m_w->main().close();
        QVERIFY(m_w->main().isVisible());
        m_w->prompts.answers.push_back(DialogResult::No);
        m_w->main().close();
        QVERIFY(!m_w->main().isVisible());
    }

    void theRecentLessonsOpenFromTheMenu() {
        QVERIFY(m_lessons->openLesson(threePages));
        auto* recent = m_w->screen().MainMenu1->findChild<QMenu*>("RecentLessons1");
        QVERIFY(recent);
        QCOMPARE(recent->actions().size(), 1);
        QVERIFY(recent->actions()[0]->text().endsWith("three_pages.ximo"));
        m_lessons->PageDown1Click();
        recent->actions()[0]->trigger();
        QCOMPARE(m_lessons->session().current(), std::size_t{0});
        // A new command object reads the list back from the settings.
        LessonCommands again(m_w->state, m_w->prompts, m_w->main(), m_w->screen(), nullptr, nullptr);
        QCOMPARE(again.recent(), std::vector<std::string>{threePages});
    }
};

QTEST_MAIN(TLessonCommandsTest)
#include "TLessonCommands_test.moc"
