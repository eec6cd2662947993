// The colours window on the graph window: presets, the background rebuild and redraw, the
// axes colour, and what a cancelled dialog leaves.
#include "ui/settings/TColorForm.h"

#include "support/graph_window_harness.h"

#include <QAction>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <cstdlib>

using namespace ximo;

namespace {
constexpr Color yellow = 0x00FFFF;
}

class TColorFormTest : public testing::GraphWindowTest<> {
    Q_OBJECT
  protected:
    void setUp() override {
        GraphWindowTest::setUp();
        m_colors = &m_w->companions().colorForm;
        m_w->choose('1');
        m_w->screen().menuItem("Colors1")->trigger();
    }

  private slots:
    void opensWithItsCaptionAndPresetsInTheirOwnColours() {
        QVERIFY(m_colors->isVisible());
        QCOMPARE(m_colors->windowTitle(), QString("Drawing Colors"));
        QVERIFY(m_colors->RadioButtons[0]->isChecked());
        QCOMPARE(m_colors->RadioButtons[5]->text(), QString("White (Erase)"));
        QVERIFY(m_colors->RadioButtons[3]->styleSheet().contains("#ff0000"));
        QVERIFY(m_colors->RadioButtons[5]->styleSheet().contains("#ffffff"));
    }

    void aPresetAfterAYellowBackgroundResetsItToWhite() {
        drawParabola();
        const int drawnBefore = curvePixels();
        m_w->prompts.colors.push_back(yellow);
        QTest::mouseClick(m_colors->BackBtn, Qt::LeftButton);
        QCOMPARE(m_w->state.BCOLOR, yellow);
        QCOMPARE(plotCorner(), toQColor(yellow).rgb());
        // The graph drawn again on the new background (the axes drawn last cross it).
        QVERIFY(std::abs(curvePixels() - drawnBefore) < drawnBefore / 20);
        QCOMPARE(m_w->state.DRAWSPEED, 3);
        QVERIFY(m_w->state.GRAPHSAVED);

        m_colors->RadioButtons[1]->click();
        QCOMPARE(m_w->state.DCOLOR, colors::green);
        QVERIFY(m_w->state.NEWCOLOR);
        QCOMPARE(m_w->state.BCOLOR, colors::white);
        QCOMPARE(plotCorner(), toQColor(yellow).rgb()); // until the plot is redrawn
    }

    void aCancelledBackgroundChangesNothingButTheSpeed() {
        drawParabola();
        const int drawn = curvePixels();
        m_w->prompts.colors.push_back(std::nullopt);
        QTest::mouseClick(m_colors->BackBtn, Qt::LeftButton);
        QCOMPARE(m_w->state.BCOLOR, colors::white);
        QVERIFY(!m_w->state.NEWCOLOR);
        QCOMPARE(m_w->state.DRAWSPEED, 3);
        // Neither rebuilt nor redrawn: only the axes go over the curve again where they cross it.
        QCOMPARE(plotCorner(), toQColor(colors::white).rgb());
        QVERIFY(curvePixels() <= drawn && curvePixels() > drawn * 9 / 10);
    }

    void theAxesColourRedrawsTheAxes() {
        m_w->prompts.colors.push_back(colors::green);
        QTest::mouseClick(m_colors->AxesBtn, Qt::LeftButton);
        QCOMPARE(m_w->prompts.colorRequests.back(), colors::fuchsia);
        QCOMPARE(m_w->state.COLORAXES, colors::green);
        const QImage img = m_w->screen().image1().image();
        int green = 0;
        for (int x = 0; x < img.width(); ++x)
            green += img.pixel(x, img.height() / 2) == toQColor(colors::green).rgb();
        QVERIFY2(green > img.width() / 4, qPrintable(QString::number(green))); // the dash-dot x axis
        QTest::mouseClick(m_colors->CloseBtn, Qt::LeftButton);
        QVERIFY(!m_colors->isVisible());
    }

  private:
    void drawParabola() {
        m_w->state.DCOLOR = colors::red; // apart from the blue tick marks
        m_w->enterFunction("x^2-3");
        m_w->draw();
        QVERIFY(curvePixels() > 100);
    }
    int curvePixels() const { return int(m_w->plotPixels(m_w->state.DCOLOR)); }
    QRgb plotCorner() const { return m_w->screen().image1().image().pixel(3, 3); }

    TColorForm* m_colors = nullptr; // the harness's
};

QTEST_MAIN(TColorFormTest)
#include "TColorForm_test.moc"
