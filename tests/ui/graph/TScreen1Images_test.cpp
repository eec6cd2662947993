// The graph window's pictures: saved and reopened files, damaged files, the clipboard,
// printing, and `ximo plot` drawing the same picture as "Save Full Graph".
#include "graph/full_graph.h"
#include "support/graph_window_harness.h"
#include "support/pdf_prompts.h"
#include "ui/qt/QImageFiles.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QPainter>
#include <QProcess>
#include <QStatusBar>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

using namespace ximo;

// Sends the plot out of the window and back through files, the clipboard and the printer, and
// compares the pictures pixel by pixel, or by mean difference where the format loses detail. setUp
// makes a temporary folder and a harness that prints into it; the helpers path, save and load then
// work inside that folder. File names are queued in the prompts before a menu item is triggered,
// and refusals are read from the list of messages. The last tests run the `ximo plot` program as a
// separate process and hold its picture, exit code and output against the window or fixed values.
class TScreen1ImagesTest : public testing::GraphWindowTest<testing::PdfPrompts> {
    Q_OBJECT
  protected:
    void setUp() override {
        // The folder must exist before the harness is made, because path() asks it for the name of
        // the PDF. Replacing an earlier folder object deletes that folder with its files.
        m_dir = std::make_unique<QTemporaryDir>();
        m_w = std::make_unique<testing::GraphWindowHarness<testing::PdfPrompts>>(path("print.pdf"));
        m_w->choose('1');
    }

  private slots:
    void fullGraphHoldsThePlotInItsMargin() {
        draw("x^2");
        const QImage plot = m_w->screen().image1().image();
        const int w = plot.width(), h = plot.height();
        QVERIFY(save("IncludeAxisLabels1", "full.png"));
        const QImage full = load("full.png");
        // The margins come from the state, so the picture is larger than the plot by LMAPX across
        // and LMAPY down.
        QCOMPARE(full.size(), QSize(w + m_w->state.LMAPX, h + m_w->state.LMAPY));
        // The plot starts LMAPX - 20 from the left and 35 from the top. With margins of 130 and
        // 160 that leaves 110 pixels left, 20 right, 35 above and 125 below.
        QCOMPARE(full.copy(m_w->state.LMAPX - 20, 35, w, h), plot);
        // The margin is white and carries the caption and numbers in the font colour.
        QCOMPARE(full.pixel(2, 2), qRgb(255, 255, 255));
        // The strip below the plot, over the full width, must hold more than 50 blue pixels; a
        // blank margin would have none.
        QVERIFY(countColour(full.copy(0, 35 + h, full.width(), full.height() - 35 - h), qRgb(0, 0, 255)) >
                50);

        // BMP keeps each pixel as it is, so the file must equal the plot exactly.
        QVERIFY(save("SaveInsideRectangle", "inside.bmp"));
        QCOMPARE(load("inside.bmp"), plot);
        // Two saves, two files: nothing else may be left in the folder.
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files).size(), 2);
    }

    void savedPicturesReopenOverThePlot() {
        draw("sin(x)");
        const QImage plot = m_w->screen().image1().image();
        // Extensions are taken in lower or upper case here, while the mixed "graph.Png" is refused
        // further down.
        for (const char* name : {"g.bmp", "g.PNG", "g.jpg", "g.JPEG"}) {
            QVERIFY(save("SaveInsideRectangle", name));
            // Clearing first makes sure that the picture seen after opening was read from the
            // file. The next line proves that the clearing changed the plot.
            m_w->screen().menuItem("ClearScreen1")->trigger();
            QVERIFY(m_w->screen().image1().image() != plot);
            m_w->prompts.files.push_back(path(name).toStdString());
            m_w->screen().menuItem("OpenGraph1")->trigger();
            QVERIFY2(m_w->prompts.messages.empty(), name);
            const QImage opened = m_w->screen().image1().image();
            QCOMPARE(opened.size(), plot.size());
            // JPEG does not keep exact pixels, so it is allowed a mean difference below 2 of 255
            // per channel. BMP and PNG must match exactly.
            if (imageKindOf(name) == ImageKind::Jpeg)
                QVERIFY2(meanDifference(opened, plot) < 2.0, name);
            else
                QVERIFY2(opened == plot, name);
            QVERIFY(m_w->state.GRAPHSAVED);
        }
    }

    void openStretchesAnyPictureOverThePlot() {
        // 37 by 11 is far smaller than the plot and of another shape, so the plot can be filled
        // only by stretching in both directions.
        QImage small(37, 11, QImage::Format_RGB32);
        small.fill(qRgb(0, 128, 0));
        QVERIFY(writeImage(small, path("small.jpeg").toStdString(), ImageKind::Jpeg).ok);
        m_w->prompts.files.push_back(path("small.jpeg").toStdString());
        m_w->screen().menuItem("OpenGraph1")->trigger();
        const QImage plot = m_w->screen().image1().image();
        // The last pixel at the bottom right shows that the stretching reached the far corner. The
        // margin of 8 per channel allows for JPEG rounding.
        const QColor corner = plot.pixelColor(plot.width() - 1, plot.height() - 1);
        QVERIFY(qAbs(corner.green() - 128) < 8 && corner.red() < 8 && corner.blue() < 8);
        QVERIFY(m_w->prompts.messages.empty());
    }

    // A full graph saved from a larger window is shrunk onto the plot: its one-pixel lines
    // (the axes, at any offset from the rows a sampling would keep) stay visible.
    void aShrunkPictureKeepsItsOnePixelLines() {
        const QSize plot = m_w->screen().image1().image().size();
        // Exactly three times the plot, so each pixel of the plot stands for a block of 3 by 3 in
        // the file.
        QImage picture(plot * 3, QImage::Format_RGB32);
        picture.fill(Qt::white);
        // Divided by 3, the rows leave the remainders 0, 1 and 2, and so do the columns. Keeping
        // just one row or column in three would therefore lose two of each set, whichever it kept.
        const int rows[] = {300, 601, 902}, columns[] = {450, 751, 1052};
        for (int y : rows)
            for (int x = 0; x < picture.width(); ++x)
                picture.setPixel(x, y, qRgb(0, 0, 0));
        for (int x : columns)
            for (int y = 0; y < picture.height(); ++y)
                picture.setPixel(x, y, qRgb(0, 0, 0));
        QVERIFY(writeImage(picture, path("big.png").toStdString(), ImageKind::Png).ok);
        m_w->prompts.files.push_back(path("big.png").toStdString());
        m_w->screen().menuItem("OpenGraph1")->trigger();
        const QImage opened = m_w->screen().image1().image();
        // Finds the darkest grey in a rectangle, both ends included. It starts from 255, so a
        // white area gives 255.
        auto darkest = [&](int x0, int x1, int y0, int y1) {
            int dark = 255;
            for (int y = y0; y <= y1; ++y)
                for (int x = x0; x <= x1; ++x)
                    dark = std::min(dark, qGray(opened.pixel(x, y)));
            return dark;
        };
        // Row 601 lands near 601 / 3 = 200 and is searched from 199 to 201. A black line averaged
        // with two white ones gives about 170, below the limit of 200. Column 10 lies clear of the
        // vertical lines, which land near 150, 250 and 350.
        for (int y : rows)
            QVERIFY2(darkest(10, 10, y / 3 - 1, y / 3 + 1) < 200, qPrintable(QString("row %1").arg(y)));
        // The same search turned on its side: row 10 is clear of the horizontal lines, which land
        // near 100, 200 and 300.
        for (int x : columns)
            QVERIFY2(darkest(x / 3 - 1, x / 3 + 1, 10, 10) < 200, qPrintable(QString("column %1").arg(x)));
    }

    void refusedNamesWriteNothing() {
        draw("x");
        m_w->prompts.files.push_back(path("graph.Png").toStdString());
        m_w->screen().menuItem("IncludeAxisLabels1")->trigger();
        // Comparing the whole list demands this message once and no other beside it.
        QCOMPARE(m_w->prompts.messages, std::vector<std::string>{saveRefusedMessage});
        // Hidden files are listed too, so a leftover temporary file with a leading dot would also
        // fail the test.
        QVERIFY(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
        // A folder that is not there: one message, no file.
        m_w->prompts.messages.clear();
        m_w->prompts.files.push_back(path("missing/graph.png").toStdString());
        m_w->screen().menuItem("IncludeAxisLabels1")->trigger();
        QCOMPARE(m_w->prompts.messages.size(), std::size_t(1));
        QVERIFY(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    }

    void damagedOrMissingFilesLeaveThePlot() {
        draw("x^3");
        const QImage plot = m_w->screen().image1().image();
        QImage picture(300, 200, QImage::Format_RGB32);
        // The colours vary over the whole picture, so the files hold real pixel data to cut. x and
        // x * y outgrow a byte and are taken modulo 256; y ends at 199 and fits.
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 300; ++x)
                picture.setPixel(x, y, qRgb(x % 256, y, (x * y) % 256));
        struct Case {
            const char* name;
            std::string expected; // the message, or empty for "any"
        };
        // The start of a name decides how its file is made below. "none.png" matches no branch and
        // is never created, which is what makes it the missing file.
        const Case cases[] = {{"cut.png", ""},
                              {"cut.jpg", ""},
                              {"cut.bmp", ""},
                              {"noise.png", ""},
                              {"segment.jpg", ""},
                              {"none.png", missingFileMessage},
                              {"pic.jpe", openRefusedMessage}};
        for (const Case& c : cases) {
            const QString file = path(c.name);
            const ImageKind kind = imageKindOf(c.name);
            if (QString(c.name).startsWith("cut")) {
                QVERIFY(writeImage(picture, file.toStdString(), kind).ok);
                QFile f(file);
                QVERIFY(f.open(QIODevice::ReadWrite));
                // Half the file keeps the header at its start, so the name and the first bytes
                // still look right and the damage shows only further in.
                QVERIFY(f.resize(f.size() / 2));
            } else if (QString(c.name).startsWith("segment")) {
                // A comment segment that claims 65,520 bytes and holds 5.
                QFile f(file);
                QVERIFY(f.open(QIODevice::WriteOnly));
                // The bytes are the start marker ff d8, the comment marker ff fe and the length ff
                // f0, which is 65520. The escape \xf0 ends before "hello" because h is no
                // hexadecimal digit; a text starting with a to f would be swallowed by it.
                f.write(QByteArray("\xff\xd8\xff\xfe\xff\xf0hello"));
            } else if (QString(c.name).startsWith("noise") || QString(c.name).endsWith(".jpe")) {
                // "pic.jpe" gets a real file as well, so its refusal is due to the extension and
                // not to a missing file.
                QFile f(file);
                QVERIFY(f.open(QIODevice::WriteOnly));
                f.write(QByteArray(500, '\x5a'));
            }
            m_w->prompts.messages.clear();
            m_w->prompts.files.push_back(file.toStdString());
            m_w->screen().menuItem("OpenGraph1")->trigger();
            // Exactly one message for each case: neither silence nor a second message is accepted.
            QVERIFY2(m_w->prompts.messages.size() == 1, c.name);
            if (!c.expected.empty()) QCOMPARE(m_w->prompts.messages[0], c.expected);
            QVERIFY2(m_w->screen().image1().image() == plot, c.name);
        }
    }

    void hugePictureIsRefused() {
        draw("x");
        const QImage plot = m_w->screen().image1().image();
        // A BMP whose header claims 60000 by 60000 pixels (over 10 GB decoded), and no pixels.
        QByteArray header(54, '\0');
        // Writes a number with its lowest byte first, as BMP stores it: 60000 is 0xEA60 and
        // becomes 60 EA 00 00.
        auto put32 = [&header](int at, quint32 v) {
            for (int i = 0; i < 4; ++i)
                header[at + i] = char((v >> (8 * i)) & 0xFF);
        };
        header[0] = 'B';
        header[1] = 'M';
        put32(2, 54);
        put32(10, 54);
        put32(14, 40);
        // Width and height stand at offsets 18 and 22, the number of planes at 26 and the bits per
        // pixel at 28.
        put32(18, 60000);
        put32(22, 60000);
        header[26] = 1;
        header[28] = 24;
        QFile f(path("huge.bmp"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(header);
        // Closing writes out what QFile still buffers, so the whole header is on disk before the
        // window opens the file.
        f.close();
        m_w->prompts.files.push_back(path("huge.bmp").toStdString());
        m_w->screen().menuItem("OpenGraph1")->trigger();
        QCOMPARE(m_w->prompts.messages.size(), std::size_t(1));
        QVERIFY(m_w->screen().image1().image() == plot);
    }

    void clipboardCopiesAndPastesBitmapsOnly() {
        draw("x^2");
        const QImage plot = m_w->screen().image1().image();
        m_w->screen().menuItem("CopyGraph1")->trigger();
        // The clipboard may hand the picture back in another pixel format, so it is brought to
        // RGB32 before the comparison.
        QCOMPARE(QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32), plot);
        // The same plot as SVG, which renders back as the picture.
        const QByteArray svg = QGuiApplication::clipboard()->mimeData()->data("image/svg+xml");
        QVERIFY(svg.contains("<svg"));
        QSvgRenderer renderer(svg);
        // A view box of the plot's size means that one SVG unit is one pixel, so the rendering
        // below is not scaled.
        QCOMPARE(renderer.viewBox().size(), plot.size());
        QImage rendered(plot.size(), QImage::Format_RGB32);
        // A new QImage has undefined contents, and pixels the SVG leaves bare would otherwise be
        // random.
        rendered.fill(Qt::white);
        QPainter painter(&rendered);
        renderer.render(&painter);
        // The painter must be finished before the image is read.
        painter.end();
        // Shapes drawn from the SVG may differ slightly at their edges, so the mean difference is
        // limited instead of asking for equal pixels.
        QVERIFY(meanDifference(rendered, plot) < 4.0);

        // Setting a text replaces the picture copied above, so the paste finds no image to take.
        QGuiApplication::clipboard()->setText("not a picture");
        m_w->screen().menuItem("PasteGraph1")->trigger();
        QCOMPARE(m_w->prompts.messages, std::vector<std::string>{notABitmapMessage});
        QVERIFY(m_w->screen().image1().image() == plot);

        QImage square(10, 10, QImage::Format_RGB32);
        square.fill(qRgb(255, 0, 0));
        QGuiApplication::clipboard()->setImage(square);
        m_w->screen().menuItem("PasteGraph1")->trigger();
        const QImage pasted = m_w->screen().image1().image();
        QCOMPARE(pasted.size(), plot.size());
        // The 10 by 10 square has to cover the whole plot. In a single colour, stretching has
        // nothing to blend, so an exact count is possible.
        QCOMPARE(countColour(pasted, qRgb(255, 0, 0)), pasted.width() * pasted.height());
        QVERIFY(m_w->state.GRAPHSAVED);
    }

    void printGraphOnOnePage() {
        // The title is set before drawing, so that it belongs to the graph that is printed and can
        // be looked for in the PDF.
        m_w->state.TITLE = "Handout";
        draw("x^2");
        m_w->screen().menuItem("PrintGraph1")->trigger();
        QCOMPARE(m_w->prompts.prints, 1);
        QCOMPARE(testing::pdfPageCount(path("print.pdf")), 1);
        // Drawn on the page, not a picture stretched over it: its texts are text.
        QProcess text;
        // The "-" makes pdftotext write to standard output. A page holding only a picture would
        // yield no "Handout". The tool has to be installed for this test to pass.
        text.start("pdftotext", {path("print.pdf"), "-"});
        QVERIFY(text.waitForFinished(60000));
        QVERIFY(text.readAllStandardOutput().contains("Handout"));
        // Printing must not leave the readout bar hidden.
        QVERIFY(!m_w->screen().readoutBar()->isHidden());
        m_w->screen().menuItem("PrinterSetUp1")->trigger();
        QCOMPARE(m_w->prompts.setUps, 1);
    }

    void ximoPlotDrawsWhatTheWindowSaves() {
        // Each case sets the window up as the options ask; every mode's walk and its extras
        // (sequence markers, integration figures and results, parameters, captions) must come
        // out of both the same, pixel for pixel.
        struct Sequence {
            bool on = false, join = false, dot = false;
        };
        // `args` and `set` describe the same graph twice, once for the command line and once for
        // the window's state. A change to one needs the matching change to the other.
        const struct {
            const char* what;
            char mode;
            QStringList args; // for ximo plot, after the mode
            std::function<void(State&)> set;
            Sequence sequence;
            bool inside = false;
        } cases[] = {
            {"y=x^2", '1', {"x^2"}, [](State& s) { s.SFUNC = "x^2"; }},
            {"title, labels, parameters",
             '1',
             {"a*x^2", "--title", "Parabola", "--xlabel", "time", "--ylabel", "height", "--a", "2.5"},
             [](State& s) {
                 s.SFUNC = "a*x^2";
                 s.TITLE = "Parabola";
                 s.HORSTR = "time";
                 s.VERTSTR = "height";
                 // The parameter a is written to both A and PAR[0], to match the single option --a
                 // 2.5.
                 s.A = s.PAR[0] = 2.5;
             }},
            {"inside only", '1', {"sin(x)", "--inside"}, [](State& s) { s.SFUNC = "sin(x)"; }, {}, true},
            {"sequence, circles", '1', {"x/2", "--sequence"}, [](State& s) { s.SFUNC = "x/2"; }, {true}},
            {"sequence, joined dots",
             '1',
             {"x/2", "--sequence", "--join", "--symbol", "dot"},
             [](State& s) { s.SFUNC = "x/2"; },
             {true, true, true}},
            {"polar", '2', {"1+cos(t)", "--mode", "2"}, [](State& s) { s.SFUNC = "1+cos(t)"; }},
            {"parametric",
             '3',
             {"cos(t)", "sin(2*t)", "--mode", "3"},
             [](State& s) {
                 s.XFUNC = "cos(t)";
                 s.YFUNC = "sin(2*t)";
             }},
            {"data mode formula", '4', {"x^2/4", "--mode", "4"}, [](State& s) { s.SFUNC = "x^2/4"; }},
            {"integral, Simpson",
             '5',
             {"x^2", "--mode", "5", "--from", "0", "--to", "2", "--method", "simpson", "--sub", "6"},
             [](State& s) {
                 s.SFUNC = "x^2";
                 s.DMINX = 0;
                 s.DMAXX = 2;
                 // The choice '5' goes with --method simpson here, and '3' goes with --method mid
                 // in the case below.
                 s.AREACHOICE = '5';
                 s.SUB = 6;
             }},
            {"integral inside, midpoints",
             '5',
             {"4-x^2", "--mode", "5", "--from", "-1", "--to", "2", "--method", "mid", "--inside"},
             [](State& s) {
                 s.SFUNC = "4-x^2";
                 s.DMINX = -1;
                 s.DMAXX = 2;
                 s.AREACHOICE = '3';
             },
             {},
             true},
        };
        for (const auto& c : cases) {
            // setUp or the case before has left a mode open, so it is left before the next one is
            // chosen.
            m_w->exitToMain();
            m_w->choose(c.mode);
            TScreen1& screen = m_w->screen();
            // All three sequence settings are written for every case, so none carries over from
            // the one before.
            m_w->state.SEQUENCE = c.sequence.on;
            m_w->state.SEQJOIN = c.sequence.join;
            m_w->state.SEQSYMBOL = c.sequence.dot ? SeqSymbol::Dot : SeqSymbol::Circle;
            c.set(m_w->state);
            m_w->draw();
            // The picture may be saved only once the drawing has ended.
            QVERIFY2(!m_w->state.DRAWING, c.what);
            QVERIFY2(save(c.inside ? "SaveInsideRectangle" : "IncludeAxisLabels1", "window.png"), c.what);
            // The program is given the window's own size, since pictures of different sizes could
            // not be equal.
            const QString size = QString("%1x%2").arg(screen.width()).arg(screen.height());
            QProcess plot;
            plot.start(XIMO_BINARY, QStringList{"plot", "--size", size, "--out", path("plot.png")} + c.args);
            QVERIFY(plot.waitForFinished(60000));
            QVERIFY2(plot.exitCode() == 0, qPrintable(QString(c.what) + ": " + plot.readAllStandardError()));
            // Both files are decoded and brought to one format first, so only the pixels count and
            // not the way the PNG was packed.
            QVERIFY2(load("plot.png") == load("window.png"), c.what);
        }
    }

    void ximoPlotRulesAndModes() {
        const QString data = qEnvironmentVariable("XIMO_TEST_DATA") + "/datatable/stats.txt";
        const struct {
            const char* what;
            QStringList args;
            int code;
            const char* file; // written, or null when nothing may be written
            QSize size;       // of the picture, when one is written
            const char* text; // in standard error (or output for code 0)
        } cases[] = {
            {"refused extension",
             {"x", "--out", path("graph.Png")},
             1,
             nullptr,
             {},
             "Sorry, can only save to Bitmaps JPEGs or PNGs"},
            {"no output", {"x"}, 1, nullptr, {}, "--out FILE"},
            {"bad mode", {"x", "--mode", "6", "--out", path("m.png")}, 1, nullptr, {}, "--mode"},
            {"bad formula", {"x+*", "--out", path("f.png")}, 2, nullptr, {}, "does not parse"},
            {"parametric needs two",
             {"cos(t)", "--mode", "3", "--out", path("p.png")},
             1,
             nullptr,
             {},
             "2 formulas"},
            {"inside only", {"x", "--inside", "--out", path("in.bmp")}, 0, "in.bmp", {595, 380}, ""},
            {"polar is square",
             {"2", "--mode", "2", "--out", path("polar.jpg")},
             0,
             "polar.jpg",
             {380 + 130, 380 + 160},
             ""},
            {"parametric",
             {"cos(t)", "sin(t)", "--mode", "3", "--out", path("par.png")},
             0,
             "par.png",
             {380 + 130, 380 + 160},
             ""},
            {"integral results",
             {"x^2", "--mode", "5", "--from", "0", "--to", "1", "--method", "simpson", "--out",
              path("int.png")},
             0,
             "int.png",
             {595 + 130, 380 + 160},
             "Integral Approx=   0.33333"},
            {"data columns",
             {"--mode", "4", "--data", data, "--x", "1", "--y", "2", "--out", path("data.png")},
             0,
             "data.png",
             {595 + 130, 380 + 160},
             ""},
            {"data column out of the table",
             {"--mode", "4", "--data", data, "--y", "9", "--out", path("d9.png")},
             1,
             nullptr,
             {},
             "--y 9"},
            {"sequence",
             {"x", "--sequence", "--join", "--symbol", "dot", "--out", path("seq.png")},
             0,
             "seq.png",
             {725, 540},
             ""},
            // Steps and ranges are refused as the value-list commands refuse them, before drawing
            // (a negative step once walked on without end).
            {"negative step",
             {"sin(x)", "--step", "-0.1", "--out", path("neg.png")},
             1,
             nullptr,
             {},
             "ximo plot: the step must be greater than 0, got -0.1"},
            {"zero step",
             {"x", "--step", "0", "--out", path("zero.png")},
             1,
             nullptr,
             {},
             "greater than 0, got 0"},
            {"negative step, polar",
             {"t", "--mode", "2", "--step", "-1", "--out", path("negp.png")},
             1,
             nullptr,
             {},
             "greater than 0, got -1"},
            {"too many points",
             {"x", "--step", "1e-300", "--out", path("many.png")},
             1,
             nullptr,
             {},
             "has more than 10000000 points"},
            {"backwards domain",
             {"x", "--from", "5", "--to", "-5", "--out", path("back.png")},
             1,
             nullptr,
             {},
             "the range from 5 to -5 runs backwards"},
            {"unknown option",
             {"sin(x)", "--bogus", "1", "--out", path("bogus.png")},
             1,
             nullptr,
             {},
             "ximo plot: unknown option --bogus (see ximo plot --help)"},
            {"output is a folder", {"x", "--out", path("folder.png")}, 1, nullptr, {}, "is a folder"},
        };
        // A folder that bears the name of a picture has to be there before the last case tries to
        // write to it.
        QVERIFY(QDir(m_dir->path()).mkdir("folder.png"));
        for (const auto& c : cases) {
            QProcess plot;
            plot.start(XIMO_BINARY, QStringList{"plot"} + c.args);
            QVERIFY(plot.waitForFinished(60000));
            const QString out = plot.readAllStandardOutput(), err = plot.readAllStandardError();
            QVERIFY2(plot.exitCode() == c.code, qPrintable(QString(c.what) + ": " + err));
            // A successful run is searched on standard output and a failed one on standard error,
            // so a message on the wrong stream fails.
            QVERIFY2((c.code == 0 ? out : err).contains(c.text),
                     qPrintable(QString(c.what) + ": " + out + err));
            // A full picture adds 130 by 160 to the plot: 595 by 380 becomes 725 by 540. Polar and
            // parametric plots are 380 square and become 510 by 540. With --inside the plot stands
            // alone.
            if (c.file != nullptr) QCOMPARE(QImage(path(c.file)).size(), c.size);
        }
        // Only the pictures asked for were written.
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files).size(), 6);
    }

    void ximoPlotQuotesABadValueShortly() {
        // A value of 100000 digits, wrong for each of the options tried.
        const QString huge(100000, '9');
        for (const char* option : {"--size", "--color", "--symbol", "--mode"}) {
            QProcess plot;
            plot.start(XIMO_BINARY, QStringList{"plot", "x", option, huge, "--out", path("long.png")});
            QVERIFY(plot.waitForFinished(60000));
            const QString err = plot.readAllStandardError();
            QVERIFY2(plot.exitCode() == 1, qPrintable(QString(option) + ": " + err.left(200)));
            // The whole error text has to stay under 200 characters, so the value cannot be
            // repeated in full. The failure message is cut as well, to keep the test log readable.
            QVERIFY2(err.size() < 200, qPrintable(QString(option) + ": " + err.left(200)));
        }
    }

  private:
    QString path(const char* name) const { return m_dir->filePath(name); }
    // One common format lets pictures be compared with ==. A file that cannot be read gives a null
    // image, whose size matches no real picture.
    QImage load(const char* name) const { return QImage(path(name)).convertToFormat(QImage::Format_RGB32); }

    // Puts the formula straight into the state, without the input prompts, and makes sure the
    // drawing is over before the caller reads the picture.
    void draw(const char* formula) {
        m_w->state.SFUNC = formula;
        m_w->draw();
        QVERIFY(!m_w->state.DRAWING);
    }
    // True only if the file exists and the list of messages is empty. Messages are not cleared
    // here, so one left from an earlier step also makes it false.
    bool save(const char* item, const char* name) {
        m_w->prompts.files.push_back(path(name).toStdString());
        m_w->screen().menuItem(item)->trigger();
        return m_w->prompts.messages.empty() && QFile::exists(path(name));
    }
    static int countColour(const QImage& image, QRgb colour) {
        int n = 0;
        // The masks drop the alpha byte, so only red, green and blue have to agree.
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += (image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF);
        return n;
    }
    // Mean difference per channel on a scale of 0 to 255: pictures that differ by 3 in red alone
    // at every pixel give 1. Both must have the same size, because b is read at the coordinates of
    // a.
    static double meanDifference(const QImage& a, const QImage& b) {
        double sum = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x) {
                const QColor p = a.pixelColor(x, y), q = b.pixelColor(x, y);
                sum += qAbs(p.red() - q.red()) + qAbs(p.green() - q.green()) + qAbs(p.blue() - q.blue());
            }
        return sum / (3.0 * a.width() * a.height());
    }

    // Owns the folder: when this object goes, the folder and all saved pictures in it are deleted.
    std::unique_ptr<QTemporaryDir> m_dir;
};

QTEST_MAIN(TScreen1ImagesTest)
#include "TScreen1Images_test.moc"
