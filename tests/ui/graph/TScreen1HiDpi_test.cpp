// The graph window on a screen of two device pixels to a pixel (QT_SCALE_FACTOR=2, set before
// the application object exists, as a hi-DPI desktop hands it to Ximo): the curves, the tick
// numbers and the frame are painted at the device's resolution, while the plot's pictures, the
// pointer readout and every pixel rule stay in the program's own pixels.
#include "support/graph_window_harness.h"

#include <QApplication>
#include <QTest>

using namespace ximo;

namespace {

// Aligned 2x2 blocks of the region whose four device pixels are not all one colour: none in a
// picture drawn in logical pixels and doubled, many where lines and letters have device detail.
int detailedBlocks(const QImage& image, QRect region) {
    region &= image.rect();
    int n = 0;
    for (int y = region.top() & ~1; y + 1 <= region.bottom() && y + 1 < image.height(); y += 2)
        for (int x = region.left() & ~1; x + 1 <= region.right() && x + 1 < image.width(); x += 2) {
            const QRgb p = image.pixel(x, y);
            n += image.pixel(x + 1, y) != p || image.pixel(x, y + 1) != p || image.pixel(x + 1, y + 1) != p;
        }
    return n;
}

QRect doubled(const QRect& r) {
    return {r.left() * 2, r.top() * 2, r.width() * 2, r.height() * 2};
}

} // namespace

class TScreen1HiDpiTest : public testing::GraphWindowTest<> {
    Q_OBJECT
  private slots:
    void theScreenHasTwoDevicePixelsToAPixel() {
        m_w->choose('1');
        QCOMPARE(m_w->screen().devicePixelRatioF(), 2.0);
    }

    void curvesAreDrawnAtTheDeviceResolution() {
        m_w->choose('1');
        m_w->state.SFUNC = "4*sin(3*x)";
        m_w->draw();
        QWidget* plot = m_w->screen().findChild<QWidget*>("Image1");
        QVERIFY(plot != nullptr);
        // The plot's own picture stays in logical pixels: readout, erasing and saving read it.
        const QImage& logical = m_w->screen().image1().image();
        QCOMPARE(logical.size(), plot->size());
        QCOMPARE(logical.devicePixelRatio(), 1.0);

        const QImage shown = plot->grab().toImage();
        QCOMPARE(shown.size(), plot->size() * 2);
        QCOMPARE(detailedBlocks(logical.scaled(logical.size() * 2), shown.rect()), 0);
        QVERIFY2(detailedBlocks(shown, shown.rect()) > 200, "the curve is the logical picture doubled");
    }

    void numbersAndFrameAreDrawnAtTheDeviceResolution() {
        m_w->choose('1');
        m_w->draw();
        const State& s = m_w->state;
        // The y numbers, left of the frame, have device detail on the screen.
        const QImage shown = m_w->screen().grab().toImage();
        QCOMPARE(shown.devicePixelRatio(), 2.0);
        const QRect numbers(0, s.FHI - 10, s.FLEFT - 2, s.FLO - s.FHI + 20);
        QVERIFY2(detailedBlocks(shown, doubled(numbers)) > 50, "the tick numbers are doubled pixels");
        QPainterCanvas& window = m_w->screen().windowCanvas();
        QCOMPARE(window.pixelRatio(), 2);
        QCOMPARE(window.image().size(), QSize(window.width(), window.height()) * 2);
        // Pixel rules read logical pixels: the frame's corner is where it is at ratio 1.
        QCOMPARE(window.pixel(s.FLEFT, s.FHI), s.COLORTICK);
        QCOMPARE(window.pixel(s.FLEFT - 1, s.FHI - 1), s.PCOLOR);
    }

    void theReadoutKeepsLogicalPixels() {
        m_w->choose('2');
        // With this window, pixel (0, 0) of the plot is the world origin, as on any screen.
        m_w->putOriginTopLeft();
        m_w->moveOverPlot(0, 0);
        QCOMPARE(m_w->screen().statusText(), QString(" r=0.0000 , theta=4.7124"));
    }
};

int main(int argc, char** argv) {
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    TScreen1HiDpiTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "TScreen1HiDpi_test.moc"
