// The graph beyond the screen's pixels: the record of what was drawn replayed pixel for pixel,
// erased curves gone at any scale, SVG and PDF that read back as the bitmap, and bitmaps at
// print resolution.
#include "graph/drawn_replay.h"
#include "graph/full_graph.h"
#include "plot/plot_surface.h"
#include "support/graph_window_harness.h"
#include "ui/qt/QDeviceCanvas.h"
#include "ui/qt/QGraphFiles.h"
#include "ui/qt/QImageFiles.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

using namespace ximo;

namespace {

// Over the common part: a page rendered back may round its size by a pixel.
double meanDifference(const QImage& a, const QImage& b) {
    // Null pictures and sizes more than one pixel apart give 255, the largest mean there can be,
    // so a page that failed to render fails the callers' limits of 4 and 6.
    if (a.isNull() || b.isNull() || qAbs(a.width() - b.width()) > 1 || qAbs(a.height() - b.height()) > 1)
        return 255;
    const int w = std::min(a.width(), b.width()), h = std::min(a.height(), b.height());
    double sum = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const QColor p = a.pixelColor(x, y), q = b.pixelColor(x, y);
            sum += qAbs(p.red() - q.red()) + qAbs(p.green() - q.green()) + qAbs(p.blue() - q.blue());
        }
    // Three channels for each pixel: a picture that is off by 12 in red, green and blue everywhere
    // gives 12, black against white gives 255.
    return sum / (3.0 * w * h);
}

// Pixels where red stands out of green and blue: a red curve or what is left of one.
int reddish(const QImage& image) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // The comparison adds 0 or 1. Grey and white have equal channels and count nothing; a
            // pale pink (255, 191, 191) is 64 apart and still counts as red left behind.
            n += c.red() - std::max(c.green(), c.blue()) > 24;
        }
    return n;
}

// A picture of four coloured quarters, none of them reddish.
QImage fourColours(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    // The index is the column half plus twice the row half. In a 64x48 picture, pixel (40, 30)
    // gives 80/64 = 1 and 60/48 = 1, so colour 1 + 2 * 1 = 3. In each of these colours green or
    // blue is at least as strong as red, so reddish() counts none.
    const QRgb colours[] = {qRgb(40, 160, 60), qRgb(200, 200, 40), qRgb(60, 90, 200), qRgb(120, 220, 220)};
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, colours[(x * 2 / size.width()) + 2 * (y * 2 / size.height())]);
    return image;
}

// Of the wholly red pixels of `a` inside `within` and of `b` from its top left, the share
// that is not in both.
double redApart(const QImage& a, const QRect& within, const QImage& b) {
    // `b` must be at least as large as `within`, since both pictures are read over that whole
    // rectangle.
    int either = 0, one = 0;
    for (int y = 0; y < within.height(); ++y)
        for (int x = 0; x < within.width(); ++x) {
            const bool p = a.pixel(within.left() + x, within.top() + y) == qRgb(255, 0, 0);
            const bool q = b.pixel(x, y) == qRgb(255, 0, 0);
            either += p || q;
            one += p != q;
        }
    // With no red in either picture the answer is 1.0, wholly apart, so two pictures that both
    // lost the curve do not pass as alike. 100 pixels red in either, 20 of them in one only, give
    // 0.2.
    return either == 0 ? 1.0 : double(one) / either;
}

// The cases of every mode: what the window is given before Draw, and the same for ximo plot.
struct ModeCase {
    const char* what;
    // The key drawCase() hands to choose(); in `args` the same mode follows "--mode", except in
    // the first two cases, which name none.
    char mode;
    // Runs after the mode is chosen and before Draw, so it has the last word on the state.
    std::function<void(State&)> set;
    bool sequence = false;
    QStringList args;
};

// `set` and `args` of a case must describe the same graph, or the window tests and the
// command-line tests cover different things. Other tests take cases 0 and 5 by index, so new cases
// belong at the end.
const ModeCase modeCases[] = {
    {"y=f(x)", '1', [](State& s) { s.SFUNC = "sin(x)*x"; }, false, {"sin(x)*x"}},
    {"sequence", '1', [](State& s) { s.SFUNC = "x/2"; }, true, {"x/2", "--sequence"}},
    {"polar", '2', [](State& s) { s.SFUNC = "1+cos(t)"; }, false, {"1+cos(t)", "--mode", "2"}},
    {"parametric",
     '3',
     [](State& s) {
         s.XFUNC = "cos(t)";
         s.YFUNC = "sin(2*t)";
     },
     false,
     {"cos(t)", "sin(2*t)", "--mode", "3"}},
    {"data mode formula", '4', [](State& s) { s.SFUNC = "x^2/4"; }, false, {"x^2/4", "--mode", "4"}},
    {"integration figures",
     '5',
     [](State& s) {
         // The counterpart of the arguments below: limits -1 and 2, six subintervals, and area
         // choice '5' where the command line says "simpson".
         s.SFUNC = "4-x^2";
         s.DMINX = -1;
         s.DMAXX = 2;
         s.AREACHOICE = '5';
         s.SUB = 6;
     },
     false,
     {"4-x^2", "--mode", "5", "--from", "-1", "--to", "2", "--method", "simpson", "--sub", "6"}},
};

} // namespace

// The tests reach the drawing code by two routes: in this process through the window `m_w`, whose
// record is replayed or handed to graphBitmap() and writeGraph(), and through the ximo binary, run
// by plotFile(). Both leave their files in `m_dir`, where renderSvg() and renderPdf() turn them
// back into bitmaps to compare.
class TScreen1VectorTest : public testing::GraphWindowTest<> {
    Q_OBJECT
  protected:
    void setUp() override {
        testing::GraphWindowTest<>::setUp();
        // Assigning a new directory destroys the one before it with its files, so no output of an
        // earlier set-up can be mistaken for a new one.
        m_dir = std::make_unique<QTemporaryDir>();
        m_w->choose('1');
    }

  private slots:
    void replayDrawsThePlotPixelForPixel() {
        for (const ModeCase& c : modeCases) {
            drawCase(c);
            // An empty record would replay as an empty plot and could match a window that drew
            // nothing, so the record is checked first.
            QVERIFY2(!m_w->screen().drawnRecord().entries().empty(), c.what);
            QVERIFY2(replayed() == m_w->screen().image1().image(), c.what);
        }
    }

    // Each pass leaves the mode and enters it again, so the second does not start from the curves
    // of the first.
    void replayOfASliderFamilyWithAndWithoutErase() {
        for (bool erase : {false, true}) {
            m_w->exitToMain();
            m_w->choose('1');
            m_w->state.SFUNC = "a*x^2-b";
            m_w->draw();
            // In C++ -3 % 2 is -1, not 0, so negative odd values take the second branch too:
            // parameter 0 gets -2, 0 and 2, parameter 1 gets -3, -1, 1 and 3.
            for (int a = -3; a <= 3; ++a)
                m_w->screen().slideParameter(a % 2 == 0 ? 0 : 1, a, erase);
            const std::size_t kept = m_w->screen().drawnRecord().entries().size();
            // Draw leaves one entry and the seven slides add one each, 1 + 7 = 8. With erase each
            // slide replaces the curve before it, and one entry stays.
            QCOMPARE(kept, erase ? std::size_t(1) : std::size_t(8));
            QVERIFY2(replayed() == m_w->screen().image1().image(), erase ? "erase" : "no erase");
        }
    }

    void anErasedCurveLeavesNothingAtAnyScale() {
        m_w->state.SFUNC = "sin(3*x)";
        m_w->state.DCOLOR = colors::red;
        m_w->draw();
        m_w->state.SFUNC = "x/3";
        m_w->state.DCOLOR = colors::blue;
        m_w->draw();
        // Drawing the same function in white is how a curve is erased. The blue curve drawn in
        // between crosses the red one, so the erasing has to work under a later curve as well.
        m_w->state.SFUNC = "sin(3*x)";
        m_w->state.DCOLOR = colors::white;
        m_w->draw();
        const QImage screen = m_w->screen().image1().image();
        QCOMPARE(reddish(screen), 0);
        QCOMPARE(replayed(), screen);
        for (int scale : {1, 2, 3}) {
            const QImage big = graphBitmap(graph(), {scale, true, true});
            QCOMPARE(big.size(), screen.size() * scale);
            // Painting white over red is not enough where edges are smoothed: a half-covered pixel
            // is (255, 128, 128), and half-covered again with white it is still (255, 191, 191),
            // which reddish() counts. The erased curve has to be absent from the larger drawing,
            // not covered.
            QVERIFY2(reddish(big) == 0, qPrintable(QString("scale %1").arg(scale)));
        }
    }

    void svgAndPdfReadBackAsTheBitmap() {
        for (const ModeCase& c : modeCases) {
            const QImage png = plot(c, "png", {});
            QVERIFY2(!png.isNull(), c.what);
            // The arguments are evaluated before renderSvg() starts, so plotFile() has written the
            // file by the time it is read; its result tells renderSvg() whether there is anything
            // to read.
            const QImage svg = renderSvg(path("graph.svg"), png.size(), plotFile(c, "svg", {}));
            QVERIFY2(meanDifference(svg, png) < 4.0,
                     qPrintable(QString("%1: svg %2").arg(c.what).arg(meanDifference(svg, png))));
            QVERIFY2(plotFile(c, "pdf", {}), c.what);
            const QImage pdf = renderPdf(path("graph.pdf"));
            QVERIFY2(meanDifference(pdf, png) < 4.0,
                     qPrintable(QString("%1: pdf %2").arg(c.what).arg(meanDifference(pdf, png))));
        }
    }

    void svgHoldsTextAsTextAndCurvesAsPaths() {
        const ModeCase& c = modeCases[0];
        QVERIFY(plotFile(c, "svg", {"--title", "Handout"}));
        QFile f(path("graph.svg"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray svg = f.readAll();
        // The title must stand as one run of characters right before the closing tag; letters
        // turned into outlines or split into separate elements would fail here.
        QVERIFY(svg.contains(">Handout</text>"));
        QVERIFY(svg.contains("<polyline") || svg.contains("<path"));
    }

    // The title and the axis labels are escaped into the SVG, which stays well-formed XML, and
    // the title reads back as given (a control character, which XML cannot hold, as U+FFFD).
    void svgEscapesTheTextsItIsGiven() {
        // `read` is the title expected back from the parser. The axis labels have no such field:
        // they only have to leave the file well-formed.
        const struct {
            QString title, xlabel, ylabel, read;
        } cases[] = {
            {"x < 2 & y > 0", "a<b", "c&d", "x < 2 & y > 0"},
            {"<script>alert(1)</script>", "]]>", "\"'", "<script>alert(1)</script>"},
            {"bell\x07 esc\x1b[2J", "tab\tx", "cr\rx", "bell\uFFFD esc\uFFFD[2J"},
        };
        for (const auto& c : cases) {
            QVERIFY2(plotFile(modeCases[0], "svg",
                              {"--title", c.title, "--xlabel", c.xlabel, "--ylabel", c.ylabel}),
                     qPrintable(c.title));
            QFile f(path("graph.svg"));
            QVERIFY(f.open(QIODevice::ReadOnly));
            QXmlStreamReader xml(f.readAll());
            QStringList titles, elements;
            while (!xml.atEnd()) {
                if (xml.readNext() != QXmlStreamReader::StartElement) continue;
                elements << xml.name().toString();
                // readElementText() reads on to the closing tag and reports an error when it meets
                // a child element, so an unescaped <script> inside the title would show up in
                // hasError() below.
                if (xml.name() == QLatin1String("title")) titles << xml.readElementText();
            }
            // The loop also ends at a parse error, because atEnd() is true then. Without this
            // check a file broken after its title could pass.
            QVERIFY2(!xml.hasError(), qPrintable(c.title + ": " + xml.errorString()));
            QCOMPARE(titles, QStringList{c.read});
            QVERIFY(!elements.contains("script"));
        }
    }

    void scaleThreeDownsampledIsTheScreenPicture() {
        for (const ModeCase& c : {modeCases[0], modeCases[5]}) {
            const QImage one = plot(c, "png", {});
            const QImage three = plot(c, "png", {"--scale", "3"});
            QCOMPARE(three.size(), one.size() * 3);
            // Smooth scaling blends each block of 3x3 pixels into one, which brings the larger
            // drawing back to the weight of the screen's lines.
            const QImage down = three.scaled(one.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            QVERIFY2(meanDifference(down, one) < 4.0,
                     qPrintable(QString("%1: %2").arg(c.what).arg(meanDifference(down, one))));
            // Sharper than the screen picture stretched: the lines are drawn, not enlarged.
            const QImage stretched = one.scaled(three.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
            QVERIFY(three != stretched);
        }
    }

    void steepCurveLeavesThePixelGridAtScaleThree() {
        // A steep line, away from the axes and their marks, with many points per pixel.
        m_w->state.SFUNC = "50*(x-2.3)";
        // Over 2.1 to 2.5 the line climbs from -10 to 10, and a step of 0.001 gives about 400
        // points. The part measured, y from 1 to 4, lies between x = 2.32 and x = 2.38.
        m_w->state.DMINX = 2.1;
        m_w->state.DMAXX = 2.5;
        m_w->state.STEP = 0.001;
        m_w->state.DCOLOR = colors::red;
        m_w->draw();
        QCOMPARE(replayed(), m_w->screen().image1().image());
        const QImage three = graphBitmap(graph(), {3, false, true});
        QVERIFY(!three.isNull());
        // The curve's left edge in every row from y = 4 down to y = 1. Through whole pixels
        // it would keep to one column in three for 32 rows of each pixel it climbs.
        const int from = 3 * SHAPE(m_w->state, 0, 4).y, to = 3 * SHAPE(m_w->state, 0, 1).y;
        // `byColumn` counts the left edge by x % 3, its place inside a screen pixel three columns
        // wide. A curve held to whole screen pixels would put nearly every row in one of the three
        // counts.
        int rows = 0, byColumn[3] = {0, 0, 0};
        for (int y = from; y < to; ++y)
            for (int x = 0; x < three.width(); ++x)
                if (three.pixel(x, y) == qRgb(255, 0, 0)) {
                    ++rows;
                    ++byColumn[x % 3];
                    // Only the first red pixel of a row is its left edge; the rest of the line's
                    // width must not be counted.
                    break;
                }
        // Enough rows must have been found first: with none, the share tested below would mean
        // nothing.
        QVERIFY2(rows > 300, qPrintable(QString::number(rows)));
        const int most = *std::max_element(byColumn, byColumn + 3);
        // An edge that moves freely puts about a third of the rows in each column; half of them in
        // one column is already too many.
        QVERIFY2(
            most < rows / 2,
            qPrintable(
                QString("%1 %2 %3 of %4 rows").arg(byColumn[0]).arg(byColumn[1]).arg(byColumn[2]).arg(rows)));
    }

    void svgCurveKeepsItsExactPoints() {
        QVERIFY(plotFile(modeCases[0], "svg", {}));
        QFile f(path("graph.svg"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString svg = QString::fromUtf8(f.readAll());
        // Through whole pixels every coordinate of every line would be a whole number.
        int coordinates = 0, fractional = 0;
        const QRegularExpression points("points=\"([^\"]*)\"");
        // A `points` attribute holds pairs such as "12.5,40 13,41.25": four coordinates, two of
        // them fractional.
        for (auto m = points.globalMatch(svg); m.hasNext();)
            for (const QString& pair : m.next().captured(1).split(' ', Qt::SkipEmptyParts))
                for (const QString& v : pair.split(',')) {
                    bool ok = false;
                    const double d = v.toDouble(&ok);
                    QVERIFY2(ok && std::isfinite(d), qPrintable(v));
                    ++coordinates;
                    fractional += d != std::floor(d);
                }
        QVERIFY2(fractional > 100, qPrintable(QString("%1 of %2").arg(fractional).arg(coordinates)));
    }

    void windowSavesSvgAndPdf() {
        m_w->state.SFUNC = "x^2/3";
        m_w->draw();
        for (const char* name : {"window.svg", "window.pdf"}) {
            // The file name is queued before the menu command runs, because the command takes its
            // answer from this list while it is being triggered. The same command writes both
            // formats; only the name's ending differs.
            m_w->prompts.files.push_back(path(name).toStdString());
            m_w->screen().menuItem("IncludeAxisLabels1")->trigger();
            // The message text may be built even when the check passes, and back() on an empty
            // list is undefined, hence the test for empty inside it.
            QVERIFY2(m_w->prompts.messages.empty(),
                     qPrintable(QString::fromStdString(
                         m_w->prompts.messages.empty() ? "" : m_w->prompts.messages.back())));
            QVERIFY2(QFile(path(name)).size() > 0, name);
        }
        QVERIFY(QSvgRenderer(path("window.svg")).isValid());
        // The PDF is rendered at 96 dots per inch, which gives it the pixel size of the full graph
        // to within one pixel.
        QVERIFY(meanDifference(renderPdf(path("window.pdf")), m_w->screen().lmap().image()) < 4.0);
        m_w->prompts.files.push_back(path("print.png").toStdString());
        m_w->screen().menuItem("SavePrintResolution1")->trigger();
        QVERIFY(m_w->prompts.messages.empty());
        QCOMPARE(QImage(path("print.png")).size(), m_w->screen().lmap().image().size() * 3);
    }

    // "Smooth Lines and Text" off: the print-resolution picture holds only the screen's colours.
    // Thick lines, large numbers and a grid reach the screen, the saved full graph, the PDF and
    // the print-resolution picture alike; back at the standard view each is as it was.
    void viewOptionsChangeThePixelsOfEveryOutput() {
        m_w->state.SFUNC = "sin(x)*x";
        m_w->draw();
        // Collects each output under a name so that two views can be compared entry by entry. The
        // tag keeps the files of the three rounds apart.
        auto outputs = [this](const char* tag) {
            QMap<QString, QImage> out;
            out["screen plot"] = m_w->screen().image1().image();
            out["screen numbers"] = m_w->screen().windowCanvas().image();
            out["full graph"] = m_w->screen().lmap().image();
            const QString pdf = path((std::string(tag) + ".pdf").c_str());
            m_w->prompts.files.push_back(pdf.toStdString());
            m_w->screen().menuItem("IncludeAxisLabels1")->trigger();
            out["pdf"] = renderPdf(pdf);
            const QString png = path((std::string(tag) + ".png").c_str());
            m_w->prompts.files.push_back(png.toStdString());
            m_w->screen().menuItem("SavePrintResolution1")->trigger();
            out["print resolution"] = QImage(png).convertToFormat(QImage::Format_RGB32);
            return out;
        };
        const auto standard = outputs("standard");
        m_w->screen().menuItem("Projector1")->trigger();
        m_w->screen().menuItem("Grid1")->trigger();
        // Makes sure the menu commands reached the state; otherwise a difference found below could
        // not be put down to the options.
        QVERIFY(m_w->state.view.lineWidth > 1 && m_w->state.view.majorGrid);
        const auto projector = outputs("projector");
        for (const QString& name : standard.keys()) {
            QVERIFY2(!standard[name].isNull() && !projector[name].isNull(), qPrintable(name));
            QVERIFY2(standard[name] != projector[name], qPrintable(name));
        }
        // Both commands are toggles: triggering them a second time returns to the standard view.
        m_w->screen().menuItem("Projector1")->trigger();
        m_w->screen().menuItem("Grid1")->trigger();
        QCOMPARE(m_w->state.view, ViewOptions{});
        const auto again = outputs("again");
        for (const QString& name : {"screen plot", "screen numbers", "full graph", "print resolution"})
            QVERIFY2(standard[name] == again[name], qPrintable(name));
        QVERIFY(m_w->prompts.messages.empty());
    }

    void printResolutionSmoothsUnlessTurnedOff() {
        m_w->state.SFUNC = "x^2/3";
        m_w->draw();
        const auto colours = [](const QImage& image) {
            QSet<QRgb> seen;
            const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
            for (int y = 0; y < rgb.height(); ++y)
                for (int x = 0; x < rgb.width(); ++x)
                    seen.insert(rgb.pixel(x, y));
            return seen;
        };
        const QSet<QRgb> screen = colours(m_w->screen().lmap().image());
        QAction* smooth = m_w->screen().menuItem("SmoothSaved1");
        QVERIFY(smooth != nullptr && smooth->isCheckable());
        // Off first and on last, so the test leaves the setting on.
        for (bool on : {false, true}) {
            smooth->setChecked(on);
            m_w->prompts.files.push_back(path("print.png").toStdString());
            m_w->screen().menuItem("SavePrintResolution1")->trigger();
            QVERIFY(m_w->prompts.messages.empty());
            const QSet<QRgb> saved = colours(QImage(path("print.png")));
            // The set difference holds the saved colours the screen does not have. It must be
            // empty with smoothing off and must hold blended shades with smoothing on, so its
            // emptiness equals !on.
            QCOMPARE(saved - screen == QSet<QRgb>{}, !on);
        }
        QVERIFY(smooth->isChecked()); // as the next session finds it
    }

    // An opened picture under a red curve: saved at print resolution the curve is drawn
    // solid over the picture stretched at that resolution, the files hold the picture once
    // and the curve as a path, and at the screen's size the replay is the screen.
    void anOpenedPictureIsDrawnAgainUnderTheCurves() {
        const QImage quarters = fourColours(QSize(64, 48));
        QVERIFY(writeImage(quarters, path("photo.png").toStdString(), ImageKind::Png).ok);
        m_w->prompts.files.push_back(path("photo.png").toStdString());
        m_w->screen().menuItem("OpenGraph1")->trigger();
        QVERIFY(m_w->prompts.messages.empty());
        m_w->state.SFUNC = "x*x/5-2";
        m_w->state.DCOLOR = colors::red;
        m_w->draw();
        const auto& entries = m_w->screen().drawnRecord().entries();
        // The picture is entry 0 and the curve entry 1; the curve is taken out by that index
        // further down.
        QCOMPARE(entries.size(), std::size_t(2));
        QCOMPARE(entries[0].picture, QFileInfo(path("photo.png")).absoluteFilePath().toStdString());
        const QImage screen = m_w->screen().image1().image().convertToFormat(QImage::Format_RGB32);
        // The four quarters add no reddish pixels, so more than 100 of them can only come from the
        // curve.
        QVERIFY(reddish(screen) > 100);

        const ScreenGraph g = m_w->screen().shownGraph();
        QVERIFY(replayable(g));
        QPainterCanvas canvas(screen.width(), screen.height());
        // Unlike replayed(), this passes a drawer for the opened picture, since the record holds
        // only the picture's path.
        replayPlot(m_w->state, m_w->screen().drawnRecord(), canvas, pictureDrawer(g.pictures));
        QCOMPARE(canvas.image(), m_w->screen().image1().image());
        // On a bitmap device at the screen's size the picture is the screen's too (the curve
        // may lie a pixel apart).
        const QImage device = graphBitmap(g, {1, false, true});
        // A pixel that is wholly red in either bitmap is left out, which allows for the curve
        // lying a pixel apart. Anywhere else a single different pixel fails the test.
        int differ = 0;
        for (int y = 0; y < screen.height(); ++y)
            for (int x = 0; x < screen.width(); ++x)
                differ += device.pixel(x, y) != screen.pixel(x, y) && device.pixel(x, y) != qRgb(255, 0, 0) &&
                          screen.pixel(x, y) != qRgb(255, 0, 0);
        QCOMPARE(differ, 0);

        m_w->prompts.files.push_back(path("print.png").toStdString());
        m_w->screen().menuItem("SavePrintResolution1")->trigger();
        QVERIFY(m_w->prompts.messages.empty());
        const QImage print = QImage(path("print.png")).convertToFormat(QImage::Format_RGB32);
        const QImage full = m_w->screen().lmap().image().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(print.size(), full.size() * 3);
        const QPoint plotAt(m_w->state.LMAPX - 20, 35);
        // Proves that `plotAt` is where the plot stands inside the full graph; the comparisons
        // below use three times this offset.
        QCOMPARE(full.copy(QRect(plotAt, screen.size())), screen);
        // The curve alone, drawn at three times the size: the print has its solid pixels.
        DrawnRecord curveOnly;
        curveOnly.add(entries[1]);
        QImage curve(screen.size() * 3, QImage::Format_RGB32);
        {
            // The inner block destroys the canvas before `curve` is compared.
            QDeviceCanvas alone(curve, screen.width(), screen.height(), 3, true);
            replayPlot(m_w->state, curveOnly, alone);
        }
        const QRect plot3(3 * plotAt, curve.size());
        // Without its picture the record gives no plot, and the screen's pixels are enlarged.
        const OpenedPictures none;
        const ScreenGraph without{g.s, g.image1, g.drawn, g.window, &none};
        QVERIFY(!replayable(without));
        QVERIFY(!replayable({g.s, g.image1, g.drawn, g.window, nullptr}));
        // Enlarged screen pixels turn the curve into steps of 3x3 blocks, which miss the finely
        // drawn curve by more than a fifth, while the real print stays within 2 percent.
        const QImage enlarged = graphBitmap(without, {3, true, false});
        QCOMPARE(enlarged.size(), print.size());
        QVERIFY2(
            redApart(print, plot3, curve) < 0.02 && redApart(enlarged, plot3, curve) > 0.2,
            qPrintable(
                QString("%1 %2").arg(redApart(print, plot3, curve)).arg(redApart(enlarged, plot3, curve))));
        // The picture's colours, stretched over the plot, away from the curve.
        const QPointF places[] = {{0.25, 0.25}, {0.75, 0.25}, {0.25, 0.75}, {0.75, 0.75}};
        for (const QPointF& at : places) {
            // The places are the centres of the quarters, far from the blended borders: (0.75,
            // 0.25) reads pixel (48, 12) of the 64x48 picture, the second colour.
            const QColor want = quarters.pixelColor(int(at.x() * 64), int(at.y() * 48));
            // Times 3 plus 1 is the middle pixel of the 3x3 block that stands for one screen
            // pixel.
            const QColor got = print.pixelColor(3 * (plotAt.x() + int(at.x() * screen.width())) + 1,
                                                3 * (plotAt.y() + int(at.y() * screen.height())) + 1);
            QVERIFY2(qAbs(got.red() - want.red()) + qAbs(got.green() - want.green()) +
                             qAbs(got.blue() - want.blue()) <
                         12,
                     qPrintable(QString("at %1,%2: %3").arg(at.x()).arg(at.y()).arg(got.name())));
        }

        QVERIFY(writeGraph(g, {1, true, false}, path("picture.svg").toStdString(), ImageKind::Svg).ok);
        QFile svgFile(path("picture.svg"));
        QVERIFY(svgFile.open(QIODevice::ReadOnly));
        const QByteArray svg = svgFile.readAll();
        QCOMPARE(svg.count("<image"), qsizetype(1));
        QVERIFY(svg.contains("stroke=\"#ff0000\""));
        QVERIFY(meanDifference(renderSvg(path("picture.svg"), full.size(), true), full) < 6.0);

        QVERIFY(writeGraph(g, {1, true, false}, path("picture.pdf").toStdString(), ImageKind::Pdf).ok);
        QFile pdfFile(path("picture.pdf"));
        QVERIFY(pdfFile.open(QIODevice::ReadOnly));
        QCOMPARE(pdfFile.readAll().count("/Subtype /Image"), qsizetype(1));
        QVERIFY(meanDifference(renderPdf(path("picture.pdf")), full) < 6.0);
        // Read at three times the screen's resolution, the curve is a path drawn there.
        const QImage pdf3 = renderPdf(path("picture.pdf"), 288);
        QVERIFY2(redApart(pdf3, plot3, curve) < 0.2,
                 qPrintable(QString::number(redApart(pdf3, plot3, curve))));
    }

    void plotRefusesScalesOutOfRange() {
        // The text expected on the error output shows which rule refused the call. The last case
        // asks for 20000x15000 pixels, a limit on the resulting size and not on the scale alone.
        const struct {
            QStringList args;
            const char* text;
        } cases[] = {
            {{"--scale", "0"}, "--scale"},
            {{"--scale", "11"}, "--scale"},
            {{"--scale", "2.5"}, "--scale"},
            {{"--antialias", "--no-antialias"}, "exclude"},
            {{"--size", "2000x1500", "--scale", "10"}, "larger than"},
        };
        for (const auto& c : cases) {
            QProcess p;
            p.start(XIMO_BINARY, QStringList{"plot", "x", "--out", path("refused.png")} + c.args);
            QVERIFY(p.waitForFinished(120000));
            QCOMPARE(p.exitCode(), 1);
            QVERIFY2(p.readAllStandardError().contains(c.text), c.text);
            // A refused call must leave no file behind, not even an empty one.
            QVERIFY(!QFile::exists(path("refused.png")));
        }
    }

  private:
    QString path(const char* name) const { return m_dir->filePath(name); }

    // Leaves out the opened pictures, so it serves only records made of curves; a test with a
    // picture under them uses shownGraph().
    ScreenGraph graph() {
        TScreen1& w = m_w->screen();
        return {m_w->state, w.image1(), w.drawnRecord(), w.windowCanvas()};
    }

    void drawCase(const ModeCase& c) {
        m_w->exitToMain();
        m_w->choose(c.mode);
        // Set for every case, so that the sequence case does not carry over into the ones after
        // it.
        m_w->state.SEQUENCE = c.sequence;
        c.set(m_w->state);
        m_w->draw();
        // A failed check in a helper returns from the helper only. The test is marked as failed,
        // but its caller goes on.
        QVERIFY(!m_w->state.DRAWING);
    }

    QImage replayed() {
        const QImage& screen = m_w->screen().image1().image();
        QPainterCanvas canvas(screen.width(), screen.height());
        replayPlot(m_w->state, m_w->screen().drawnRecord(), canvas);
        return canvas.image();
    }

    bool plotFile(const ModeCase& c, const char* ext, const QStringList& extra) {
        const QString out = path((std::string("graph.") + ext).c_str());
        // Every case writes to the same graph.<ext>; a file left from the case before would hide a
        // run that wrote nothing.
        QFile::remove(out);
        QProcess p;
        p.start(XIMO_BINARY, QStringList{"plot", "--out", out} + c.args + extra);
        // waitForFinished() is also false when the program could not be started, so a missing
        // binary ends here too.
        if (!p.waitForFinished(120000) || p.exitCode() != 0) {
            qWarning() << p.readAllStandardError();
            return false;
        }
        return QFile::exists(out);
    }
    QImage plot(const ModeCase& c, const char* ext, const QStringList& extra) {
        if (!plotFile(c, ext, extra)) return {};
        return QImage(path((std::string("graph.") + ext).c_str())).convertToFormat(QImage::Format_RGB32);
    }
    static QImage renderSvg(const QString& file, QSize size, bool written) {
        if (!written) return {};
        QSvgRenderer svg(file);
        QImage image(size, QImage::Format_RGB32);
        // A new QImage holds undefined pixels, and an SVG paints only its own shapes, so the page
        // must be made white first.
        image.fill(Qt::white);
        QPainter p(&image);
        svg.render(&p);
        return image;
    }
    QImage renderPdf(const QString& file, int dpi = 96) {
        QProcess p;
        // With -singlefile the page is written as pdfpage.png, without a page number in its name.
        p.start("pdftoppm", {"-r", QString::number(dpi), "-png", "-singlefile", file, path("pdfpage")});
        // When the tool fails, the function returns before it could read a page left by an earlier
        // call; the null picture then counts as 255 in meanDifference().
        if (!p.waitForFinished(60000) || p.exitCode() != 0) return {};
        return QImage(path("pdfpage.png")).convertToFormat(QImage::Format_RGB32);
    }

    std::unique_ptr<QTemporaryDir> m_dir;
};

QTEST_MAIN(TScreen1VectorTest)
#include "TScreen1Vector_test.moc"
