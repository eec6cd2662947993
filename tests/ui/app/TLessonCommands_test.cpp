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
#include "ui/graph/TScreen1.h"
#include "ui/qt/QGraphFiles.h"
#include "ui/qt/QImageFiles.h"

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QSlider>
#include <QStandardPaths>
#include <QTest>

#include <cstdint>
#include <filesystem>
#include <iterator>
#include <memory>

using namespace ximo;

namespace {
// The test data folder comes from the test's environment.
const std::string threePages =
    qEnvironmentVariable("XIMO_TEST_DATA").toStdString() + "/lesson/three_pages.ximo";
} // namespace

// Holds one set of lesson commands on a scripted graph window. A test queues replies in the
// prompts (files, answers, lines) before the command that asks for them, then reads back the
// messages and questions it caused. Pictures are compared pixel by pixel with those the program
// itself writes for the same lesson page.
class TLessonCommandsTest : public testing::GraphWindowTest<> {
    Q_OBJECT
  protected:
    void setUp() override {
        // The base class comes first because everything below uses m_w, its state and its windows.
        GraphWindowTest::setUp();
        // The recent lessons go to a settings file of the test's own.
        QStandardPaths::setTestModeEnabled(true);
        // QSettings made without arguments finds its store by these two names, so they must be set
        // before the clear below.
        QCoreApplication::setOrganizationName("XimoTest");
        QCoreApplication::setApplicationName("TLessonCommands");
        // The tests compare the whole list of recent lessons, so an entry left by an earlier run
        // would make them fail.
        QSettings().clear();
        // The commands get a plain pointer to the table, so the table is made before them and
        // released after them in tearDown.
        m_table = std::make_unique<DataTable>(m_w->state, m_csv);
        m_lessons = std::make_unique<LessonCommands>(m_w->state, m_w->prompts, m_w->main(), m_w->screen(),
                                                     nullptr, m_table.get());
        // Gives the window the lesson menu, in which theRecentLessonsOpenFromTheMenu looks up its
        // submenu by object name.
        m_lessons->addMenu(m_w->screen().menuBar());
    }
    // Releases in the reverse order of setUp: the commands point to the table, and both were given
    // the state of the window that the base class takes down last.
    void tearDown() override {
        m_lessons.reset();
        m_table.reset();
        QSettings().clear();
        GraphWindowTest::tearDown();
    }

    // What `ximo plot --lesson` writes for the page, on a window of the graph window's size.
    QImage plotted(int page, const std::string& lesson = threePages) {
        const std::string png = m_dir.file("page.png");
        // The size is that of the window at the moment of the call, because images of different
        // sizes never compare equal. A test that resizes the window must do so before it calls
        // this.
        const auto r = testing::runBinary(
            {"plot", "--lesson", lesson, "--page", std::to_string(page), "--size",
             std::to_string(m_w->screen().width()) + "x" + std::to_string(m_w->screen().height()), "--out",
             png});
        // The error text goes to the test log, where it explains the image comparison that fails
        // afterwards.
        if (r.code != 0) qWarning("%s", r.err.c_str());
        // QImage also compares the pixel format, so both sides of a comparison are brought to
        // RGB32.
        return QImage(QString::fromStdString(png)).convertToFormat(QImage::Format_RGB32);
    }

    testing::TempDir m_dir;
    // Declared before the table, which is constructed with it, so it is also destroyed after it.
    CsvReader m_csv;
    std::unique_ptr<DataTable> m_table;
    std::unique_ptr<LessonCommands> m_lessons;

  private slots:
    // A page change keeps the size the window was given and its maximised state.
    void aPageChangeKeepsTheWindowsSizeAndState() {
        QVERIFY(m_lessons->openLesson(threePages));
        TScreen1& screen = m_w->screen();
        // An odd size that no default is likely to match, so a page change that sized the window
        // anew would show.
        screen.resize(777, 555);
        m_lessons->PageDown1Click();
        QCOMPARE(screen.size(), QSize(777, 555));
        screen.showMaximized();
        QVERIFY(screen.isMaximized());
        m_lessons->PageDown1Click();
        // Page 3 is the polar page. Checking the mode proves that the page really changed while
        // the window was maximised.
        QCOMPARE(m_w->state.CHOICE, '2');
        QVERIFY(screen.isMaximized());
        m_lessons->PageUp1Click();
        QVERIFY(screen.isMaximized());
        screen.showNormal();
    }

    // Only the parameters the page's formulas read are captioned; the speed saved is the
    // speed shown.
    void aReopenedPageShowsItsOwnCaptionsAndSpeed() {
        const std::string path = m_dir.file("captions.ximo");
        testing::writeBytes(path, "format = 1\n"
                                  "[[page]]\nformula = \"sin(x)\"\nparameters = [4, -2]\nspeed = 0\n"
                                  "[[page]]\nformula = \"a*x+tan(x)\"\nparameters = [4, -2, 1]\nspeed = 5\n"
                                  "[[page]]\nformula = \"x\"\nparameters = [1, 0, 1]\nspeed = 17\n"
                                  "curves = [{ formula = \"c*x\", parameters = [0, 0, 3] }]\n");
        QVERIFY(m_lessons->openLesson(path));
        TScreen1& screen = m_w->screen();
        auto* track = screen.findChild<QSlider*>("TrackBar1");
        // The expected values, one row a page. The first page gives a and b, but sin(x) reads
        // neither, so all captions stay empty. The second reads only a, hence "a=   4.000". On the
        // third only the added curve c*x reads c, and the caption shows the page's own value 1,
        // not the curve's 3.
        const struct {
            const char* captions[3];
            int position;
            std::int32_t speed;
        } pages[] = {{{"", "", ""}, 3, 0}, {{"a=   4.000", "", ""}, 2, 5}, {{"", "", "c=   1.000"}, 1, 17}};
        for (std::size_t p = 0; p < std::size(pages); ++p) {
            // Opening already shows the first page, so only the later rows need a step forward.
            if (p > 0) m_lessons->PageDown1Click();
            for (int i = 0; i < 3; ++i)
                QCOMPARE(screen.parameterCaption(i)->text(), QString(pages[p].captions[i]));
            QCOMPARE(track->value(), pages[p].position);
            // The slider has coarser steps than the speed: 0, 5 and 17 stand at positions 3, 2 and
            // 1. The state must still hold the exact number from the file, so that 17 is not
            // rounded to a slider step.
            QCOMPARE(m_w->state.DRAWSPEED, pages[p].speed);
        }
    }

    // A curve whose formula does not parse is named with its place in the file.
    void aBrokenCurveIsNamedWithItsLineAndColumn() {
        const std::string path = m_dir.file("broken.ximo");
        testing::writeBytes(path, "format = 1\n[[page]]\nformula = \"x\"\n"
                                  "curves = [{ formula = \"x\" },\n  { formula = \"2*(x\" }]\n");
        // Emptied so that the count below covers only what this opening reports.
        m_w->prompts.messages.clear();
        // A formula that does not parse is no reason to refuse the file: the lesson opens and the
        // fault is told in a message.
        QVERIFY(m_lessons->openLesson(path));
        QCOMPARE(m_w->prompts.messages.size(), std::size_t{1});
        QCOMPARE(m_w->prompts.messages[0],
                 std::string("Page 1:\nline 5, column 3: curves[2]: the formula does not parse: 2*(x"));
    }

    void openingShowsThePageAsThePlotCommandDrawsIt() {
        QVERIFY(m_lessons->openLesson(threePages));
        // A reference to the live state, so the checks after the page changes read the new page's
        // values.
        const State& s = m_w->state;
        QCOMPARE(s.CHOICE, '1');
        QCOMPARE(s.SFUNC, std::string("a*x^2-3"));
        QCOMPARE(s.A, 0.5);
        QCOMPARE(s.TITLE, std::string("A family of parabolas"));
        QVERIFY(m_w->screen().isVisible());
        // Only the end is compared, since the caption starts with the name of the mode.
        QVERIFY(m_w->screen().windowTitle().endsWith("page 1 of 3"));
        // The window's whole bitmap is compared, not just the plot, so captions and labels must
        // agree too.
        QCOMPARE(m_w->screen().lmap().image().convertToFormat(QImage::Format_RGB32), plotted(1));

        // Two steps lead from page 1 to page 3, across the integral page between them.
        m_lessons->PageDown1Click();
        m_lessons->PageDown1Click();
        QCOMPARE(s.CHOICE, '2');
        QCOMPARE(s.DCOLOR, Color{0x0000C0});
        QVERIFY(m_w->screen().windowTitle().endsWith("page 3 of 3"));
        QCOMPARE(m_w->screen().lmap().image().convertToFormat(QImage::Format_RGB32), plotted(3));
    }

    // Builds a plot whose curves differ in colour and domain, saves it, and checks the reopened
    // plot against the screen, the plot command and the file itself. A page that kept only the
    // last formula or one common set of options would fail.
    void anOverlayOfCurvesReopensAsTheWindowHadIt() {
        m_w->choose('1');
        m_w->enterFunction("x^2");
        m_w->draw();
        m_w->enterFunction("-x^2/2");
        m_w->state.DCOLOR = colors::red;
        m_w->draw();
        // The reply must be queued first, because the menu item asks for the line's x while it
        // runs.
        m_w->prompts.lines.push_back({DialogResult::Ok, "1.5"});
        m_w->screen().menuItem("VerticalLine")->trigger();
        m_w->enterFunction("3*sin(2*x)");
        m_w->state.DCOLOR = colors::green;
        // Changed only before the last curve, so the first two must come back with the domain they
        // were drawn over.
        m_w->state.DMINX = -2;
        m_w->draw();
        // Three curves and the vertical line.
        QCOMPARE(m_w->screen().drawnRecord().entries().size(), std::size_t{4});
        const QImage plot = m_w->screen().image1().image();
        const QImage full = m_w->screen().lmap().image().convertToFormat(QImage::Format_RGB32);

        const std::string path = m_dir.file("overlay.ximo");
        // The path answers the file question that the save command asks.
        m_w->prompts.files.push_back(path);
        m_w->screen().menuItem("SaveLesson1")->trigger();
        // Kept to compare byte for byte with the second save at the end.
        const std::string saved = testing::readBytes(path);
        QVERIFY(saved.find("curves = [") != std::string::npos);

        // Another mode empties the plot; opening the lesson draws the same overlay again.
        m_w->choose('2');
        QVERIFY(m_lessons->openLesson(path));
        QCOMPARE(m_w->state.CHOICE, '1');
        // The page's own formula is that of the curve drawn last.
        QCOMPARE(m_w->state.SFUNC, std::string("3*sin(2*x)"));
        QCOMPARE(m_w->screen().image1().image(), plot);
        QCOMPARE(m_w->screen().lmap().image().convertToFormat(QImage::Format_RGB32), full);
        // The program reads the saved file in a process of its own, so nothing left in this
        // window's memory can help it.
        QCOMPARE(plotted(1, path), full);

        // The reopened graph is the same page again, and the same file.
        m_lessons->AddPage1Click();
        // The file brought one page, and the added one goes behind it.
        QCOMPARE(m_lessons->session().lesson().pages.size(), std::size_t{2});
        QVERIFY(m_lessons->session().lesson().pages[1] == m_lessons->session().lesson().pages[0]);
        // Only the added page is written, as a lesson of one page, because the first file held
        // just one.
        QVERIFY(saveLesson(m_dir.file("again.ximo"), Lesson{{m_lessons->session().lesson().pages[1]}}).ok);
        QCOMPARE(testing::readBytes(m_dir.file("again.ximo")), saved);
    }

    // The results beside an integral are worked out when the curve is drawn, so reopening the page
    // has to bring back the text as well as the picture.
    void anIntegralCurveShowsItsResultsAgain() {
        m_w->choose('5');
        m_w->enterFunction("x^2");
        m_w->state.DMINX = 0, m_w->state.DMAXX = 2;
        m_w->draw();
        const QString integral = m_w->screen().resultsLabel(3)->text();
        // Without this check two empty labels would pass as equal further down.
        QVERIFY(!integral.isEmpty());
        const std::string path = m_dir.file("integral.ximo");
        m_w->prompts.files.push_back(path);
        m_lessons->SaveLesson1Click();
        // Leaves the integral mode, so that the mode and the results must come from the file.
        m_w->choose('1');
        QVERIFY(m_lessons->openLesson(path));
        QCOMPARE(m_w->screen().resultsLabel(3)->text(), integral);
        QCOMPARE(m_w->screen().lmap().image().convertToFormat(QImage::Format_RGB32), plotted(1, path));
    }

    void pagesMoveWithinTheLesson() {
        QVERIFY(m_lessons->openLesson(threePages));
        m_lessons->PageUp1Click(); // already on the first page
        // The session counts pages from 0 while the caption counts from 1. Going up from the first
        // page stays there and does not wrap to the last.
        QCOMPARE(m_lessons->session().current(), std::size_t{0});
        m_lessons->PageDown1Click();
        QCOMPARE(m_w->state.CHOICE, '5');
        QCOMPARE(m_w->state.AREACHOICE, '5');
        QCOMPARE(m_w->state.SUB, 10);
        QCOMPARE(m_w->screen().windowTitle(),
                 QString("        Ximo  Approximating Integrals    page 2 of 3"));
        // The menu item must do the same as the direct call: from page 2 back to the rectangular
        // page 1.
        m_w->screen().menuItem("PageUp1")->trigger();
        QCOMPARE(m_w->state.CHOICE, '1');
        // Turning pages loads values into the state, but that must not count as a change, or the
        // user would be asked to save a lesson merely looked at.
        QVERIFY(!m_lessons->session().modified());
    }

    // An opened picture under a curve is saved with the page by its file and drawn again,
    // by the window and by `ximo plot --lesson`, from a picture in the lesson's folder
    // (named from the folder, so the two move together) or from elsewhere (named whole).
    void anOpenedPictureTravelsWithTheLesson() {
        // A folder outside the lesson's own, so the picture in it has to be written with its whole
        // path.
        testing::TempDir elsewhere;
        std::filesystem::create_directory(m_dir.file("pictures"));
        const struct {
            std::string picture, written;
        } cases[] = {
            {m_dir.file("pictures/photo.png"), "pictures/photo.png"},
            {elsewhere.file("photo.png"), elsewhere.file("photo.png")},
        };
        for (const auto& c : cases) {
            // Red grows with x and blue with y, up to 39*6 = 234 and 29*8 = 232, both within 255.
            // Every pixel has its own colour, so a shifted or mirrored picture cannot compare
            // equal.
            QImage photo(40, 30, QImage::Format_RGB32);
            for (int y = 0; y < photo.height(); ++y)
                for (int x = 0; x < photo.width(); ++x)
                    photo.setPixel(x, y, qRgb(x * 6, 100, y * 8));
            QVERIFY(writeImage(photo, c.picture, ImageKind::Png).ok);
            // A lesson of its own.
            m_lessons = std::make_unique<LessonCommands>(m_w->state, m_w->prompts, m_w->main(), m_w->screen(),
                                                         nullptr, m_table.get());
            m_w->choose('1');
            // The picture is opened before the curve is drawn, so it lies under the curve.
            m_w->prompts.files.push_back(c.picture);
            m_w->screen().menuItem("OpenGraph1")->trigger();
            m_w->enterFunction("x^2/3");
            m_w->state.DCOLOR = colors::red;
            m_w->draw();
            const QImage plot = m_w->screen().image1().image();
            const QImage full = m_w->screen().lmap().image().convertToFormat(QImage::Format_RGB32);

            const std::string path = m_dir.file("picture.ximo");
            m_w->prompts.files.push_back(path);
            m_lessons->SaveLesson1Click();
            // On failure the whole file is printed, which shows the name that was written instead.
            QVERIFY2(testing::readBytes(path).find("file = \"" + c.written + "\"") != std::string::npos,
                     testing::readBytes(path).c_str());

            // Another mode takes the picture off the plot before the lesson is opened.
            m_w->choose('2');
            QVERIFY(m_lessons->openLesson(path));
            QVERIFY2(m_w->prompts.messages.empty(),
                     m_w->prompts.messages.empty() ? "" : m_w->prompts.messages.front().c_str());
            QCOMPARE(m_w->screen().image1().image(), plot);
            QCOMPARE(m_w->screen().lmap().image().convertToFormat(QImage::Format_RGB32), full);
            QCOMPARE(plotted(1, path), full);
            // The reopened graph can still be drawn from its record, unlike the one in the next
            // test, whose picture is missing.
            QVERIFY(replayable(m_w->screen().shownGraph()));
        }
    }

    // A page whose picture cannot be read is shown with the rest of its curves, and the
    // window, `ximo plot --lesson` and `ximo sheet` name the page and the picture.
    void aPictureThatCannotBeReadIsToldOfByPageAndFile() {
        // A folder with a picture's name exists but is no file, and is reported just like a
        // missing one.
        std::filesystem::create_directory(m_dir.file("folder.png"));
        // Starts with the PNG signature, so it passes as a picture by type and fails only when it
        // is decoded.
        testing::writeBytes(m_dir.file("damaged.png"), "\x89PNG\r\n\x1a\nnot the rest");
        testing::writeBytes(m_dir.file("notes.txt"), "a text");
        // Plain names are looked up in the lesson's folder, and the message gives the full path
        // found that way. The last row is a picture that never had a file.
        const struct {
            std::string file, told;
        } cases[] = {
            {m_dir.file("gone.png"),
             "the picture " + m_dir.file("gone.png") + " does not exist or is not a file"},
            {"folder.png", "the picture " + m_dir.file("folder.png") + " does not exist or is not a file"},
            {"damaged.png", "the picture cannot be read: Could not open " + m_dir.file("damaged.png")},
            {"notes.txt", "the picture " + m_dir.file("notes.txt") + " is not a BMP, JPEG or PNG file"},
            {"", "the picture was pasted, not opened from a file"},
        };
        for (const auto& c : cases) {
            const std::string path = m_dir.file("broken.ximo");
            // The faulty picture is put on the second page, so that its page number in the
            // messages means something.
            testing::writeBytes(path, "format = 1\n[[page]]\n[[page]]\nformula = \"x\"\n"
                                      "curves = [{ kind = \"picture\", file = \"" +
                                          c.file + "\" }, { formula = \"x\", color = \"#FF0000\" }]\n");
            m_w->prompts.messages.clear();
            QVERIFY(m_lessons->openLesson(path));
            // Opening shows page 1 only, and pictures of other pages are not reported until their
            // page is shown.
            QVERIFY2(m_w->prompts.messages.empty(),
                     m_w->prompts.messages.empty() ? "" : m_w->prompts.messages.front().c_str());
            m_lessons->PageDown1Click();
            QCOMPARE(m_w->prompts.messages.size(), std::size_t{1});
            // Looks for the text at position 0, a test for the beginning, since more may follow
            // it.
            QVERIFY2(m_w->prompts.messages[0].rfind("Page 2:\n" + c.told, 0) == 0,
                     m_w->prompts.messages[0].c_str());
            // The curve over it is drawn; saved, the plot is the screen's pixels.
            const QImage plot = m_w->screen().image1().image();
            // Counts pixels of exactly the curve's colour #FF0000. More than a hundred of them
            // means the line was drawn despite the missing picture.
            int red = 0;
            for (int y = 0; y < plot.height(); ++y)
                for (int x = 0; x < plot.width(); ++x)
                    red += plot.pixel(x, y) == qRgb(255, 0, 0);
            QVERIFY(red > 100);
            QVERIFY(!replayable(m_w->screen().shownGraph()));

            // The plot command puts the page number in place of %d, so the second page becomes
            // page2.png.
            const std::string png = m_dir.file("page%d.png");
            const auto r = testing::runBinary({"plot", "--lesson", path, "--out", png});
            // An unreadable picture is only a warning: the command still succeeds and writes the
            // page.
            QCOMPARE(r.code, 0);
            QVERIFY2(r.err.find("ximo plot: page 2: " + c.told) != std::string::npos, r.err.c_str());
            // The first page has no picture, so it must not be named.
            QVERIFY(r.err.find("page 1") == std::string::npos);
            QVERIFY(QFile::exists(QString::fromStdString(m_dir.file("page2.png"))));
            const auto sheet = testing::runBinary({"sheet", path, "--out", m_dir.file("sheet.pdf")});
            QCOMPARE(sheet.code, 0);
            QVERIFY2(sheet.err.find("ximo sheet: page 2: " + c.told) != std::string::npos, sheet.err.c_str());
        }
    }

    void aFaultyFileChangesNothing() {
        m_w->choose('2');
        // Values that the page would replace if any of it were applied before the whole file was
        // checked.
        m_w->state.SFUNC = "sin(3*t)";
        m_w->state.TITLE = "kept";
        const std::string bad = m_dir.file("bad.ximo");
        // The step is on the fourth line, and its value -1 begins in column 8, after "step = ".
        // That is the place the message must name.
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
        // A file that failed to open must not be offered again among the recent lessons.
        QVERIFY(m_lessons->recent().empty());
    }

    void unsavedTableDataIsAskedAboutFirst() {
        m_w->choose('1');
        m_w->state.SFUNC = "x^5";
        QVERIFY(m_table->loadTextData("1 2\n3 4\n", "typed", 2).ok);
        // Marks the table as changed since its last save, which is what makes opening a lesson ask
        // first.
        m_table->FILEISSAVED = false;
        m_w->prompts.answers.push_back(DialogResult::Cancel);
        // Cancel makes openLesson return false before it touches the state or the table.
        QVERIFY(!m_lessons->openLesson(threePages));
        QCOMPARE(m_w->state.SFUNC, std::string("x^5"));
        // Cells count from one, row 2 and column 2 holding the 4 of the second line.
        QCOMPARE(m_table->cell(2, 2), formatCell(4));
        QVERIFY(m_w->prompts.questions.back().rfind("Save the File", 0) == 0);
        m_w->prompts.answers.push_back(DialogResult::No);
        QVERIFY(m_lessons->openLesson(threePages));
        // After No the table's data is dropped and the lesson takes its place.
        QVERIFY(!m_table->THEREISDATA);
    }

    void addedPagesAreSavedOrAskedAbout() {
        m_w->choose('1');
        // No curve is drawn here. The page takes its formula straight from the state.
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
        // Newest first: the own lesson was saved before the other was opened. The extra
        // parentheses keep the comma in the braces from splitting the macro's arguments.
        QCOMPARE(m_lessons->recent(), (std::vector<std::string>{threePages, mine + ".ximo"}));
    }

    // A page keeps the sequence options of the state, and showing it puts them back into the
    // state (and so the menu's check marks) before its curve is drawn.
    void theSequenceOptionsTravelWithThePage() {
        m_w->choose('1');
        m_w->state.SFUNC = "x/2";
        TScreen1& screen = m_w->screen();
        // These items act on the current options, so their order matters. The first page is added
        // with the sequence on and dots, and the second after the sequence is switched off,
        // joining on and circles chosen.
        screen.menuItem("Plotsequence1")->trigger();
        screen.menuItem("Symbol1")->trigger();
        m_lessons->AddPage1Click();
        screen.menuItem("Plotsequence1")->trigger();
        screen.menuItem("Joinpoints1")->trigger();
        screen.menuItem("N0Symbol1")->trigger();
        m_lessons->AddPage1Click();
        const std::vector<Page>& pages = m_lessons->session().lesson().pages;
        QCOMPARE(pages.size(), std::size_t{2});
        QVERIFY(pages[0].SEQUENCE);
        QVERIFY(!pages[0].SEQJOIN && pages[0].SEQSYMBOL == SeqSymbol::Dot);
        QVERIFY(!pages[1].SEQUENCE);
        QVERIFY(pages[1].SEQJOIN && pages[1].SEQSYMBOL == SeqSymbol::Circle);

        // One digit for each item in the order listed, so "1001" means sequence on, not joined, no
        // circle, dot.
        auto checks = [&] {
            QString marks;
            for (const char* item : {"Plotsequence1", "Joinpoints1", "N0Symbol1", "Symbol1"})
                marks += screen.menuItem(item)->isChecked() ? '1' : '0';
            return marks;
        };
        // The page added last is the current one, so this goes back to the first.
        m_lessons->PageUp1Click();
        const State& s = m_w->state;
        QVERIFY(s.SEQUENCE && !s.SEQJOIN && s.SEQSYMBOL == SeqSymbol::Dot);
        QCOMPARE(checks(), QString("1001"));
        const DrawnRecord& drawn = screen.drawnRecord();
        QVERIFY(!drawn.entries().empty());
        // The curve's own record holds the options it was drawn with, which shows that they were
        // set before the drawing and not after.
        QVERIFY((drawn.entries().back().sequence == SequenceOptions{false, SeqSymbol::Dot}));
        m_lessons->PageDown1Click();
        QVERIFY(!s.SEQUENCE && s.SEQJOIN && s.SEQSYMBOL == SeqSymbol::Circle);
        QCOMPARE(checks(), QString("0110"));
        QVERIFY(!drawn.entries().empty());
        // With the sequence off the record holds no options at all, though the state keeps the
        // joining and the circle for later.
        QVERIFY(!drawn.entries().back().sequence);
    }

    void quittingAsksAboutUnsavedPages() {
        m_w->choose('1');
        m_lessons->AddPage1Click();
        // Cancel must stop the closing itself, so the window stays visible. No then lets the same
        // call through.
        m_w->prompts.answers.push_back(DialogResult::Cancel);
        m_w->main().close();
        QVERIFY(m_w->main().isVisible());
        m_w->prompts.answers.push_back(DialogResult::No);
        m_w->main().close();
        QVERIFY(!m_w->main().isVisible());
    }

    void theRecentLessonsOpenFromTheMenu() {
        QVERIFY(m_lessons->openLesson(threePages));
        auto* recent = m_w->screen().menuBar()->findChild<QMenu*>("RecentLessons1");
        QVERIFY(recent);
        QCOMPARE(recent->actions().size(), 1);
        QVERIFY(recent->actions()[0]->text().endsWith("three_pages.ximo"));
        // Moves off the first page, so that the menu's opening can be seen to return to it.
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
