// The sliders window on the graph window: a step redraws the curve at full speed and writes
// the caption; the bound fields; Close puts the speed back.
#include "ui/sliders/TSliderFm.h"

#include "lesson/lesson.h"
#include "support/graph_window_harness.h"
#include "ui/graph/TScreen1.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTest>

using namespace ximo;

class TSliderFmTest : public testing::GraphWindowTest<> {
    Q_OBJECT
  protected:
    void setUp() override {
        GraphWindowTest::setUp();
        m_sliders = &m_w->companions().sliderFm;
        m_w->choose('1');
        m_w->enterFunction("a*x^2");
        m_w->screen().menuItem("Sliders1")->trigger();
    }

  private slots:
    void opensOnTopWithTheBoundsInItsFields() {
        QVERIFY(m_sliders->isVisible());
        QVERIFY(m_sliders->windowFlags() & Qt::Tool); // kept above the graph window
        QCOMPARE(m_sliders->startEdit(0)->text(), QString(" -5"));
        QCOMPARE(m_sliders->endEdit(0)->text(), QString("  5"));
        QVERIFY(m_sliders->eraseBox()->isChecked());
        QCOMPARE(m_sliders->spinEdit(0)->value(), 0);
    }

    void aStepRedrawsOneParabolaWithEraseAndAccumulatesWithout() {
        auto* track = m_w->screen().findChild<QSlider*>("TrackBar1");
        QCOMPARE(track->value(), 1);
        QSpinBox* a = m_sliders->spinEdit(0);
        const std::size_t axesOnly = curvePixels();
        a->stepUp();
        QCOMPARE(m_w->state.A, 1.0);
        QCOMPARE(m_w->state.PAR[0], 1.0);
        QCOMPARE(m_w->screen().resultsLabel(3)->text(), QString("a=   1.000"));
        QCOMPARE(m_w->screen().parameterCaption(0)->text(), QString("a=   1.000"));
        QCOMPARE(track->value(), 3);
        QCOMPARE(m_w->state.DRAWSPEED, 0);
        QVERIFY(!m_w->state.ANIM);
        QVERIFY(!m_w->state.DRAWING);
        const std::size_t one = curvePixels() - axesOnly;
        QVERIFY(one > 100);

        a->stepUp(); // a = 2 on a fresh plot
        const std::size_t two = curvePixels() - axesOnly;
        QVERIFY(two > 100);
        QVERIFY2(two < one,
                 qPrintable(QString("%1 after %2").arg(two).arg(one))); // the narrower parabola alone

        m_sliders->eraseBox()->setChecked(false);
        a->stepDown(); // a = 1 again, over the a = 2 parabola
        const std::size_t both = curvePixels() - axesOnly;
        QVERIFY2(both > one + two / 2, qPrintable(QString("%1 from %2 and %3").arg(both).arg(one).arg(two)));
        QCOMPARE(m_w->screen().resultsLabel(3)->text(), QString("a=   1.000"));
    }

    void boundFieldsFollowTheirRules() {
        QLineEdit* start = m_sliders->startEdit(1);
        QLineEdit* end = m_sliders->endEdit(1);
        QSpinBox* b = m_sliders->spinEdit(1);
        start->setText("4");
        QCOMPARE(b->minimum(), 4);
        end->setText("2");
        QCOMPARE(end->text(), QString("5"));
        QCOMPARE(b->maximum(), 5);
        // Half-typed or empty fields leave the bounds alone.
        start->setText("-");
        end->setText("");
        QCOMPARE(b->minimum(), 4);
        QCOMPARE(b->maximum(), 5);
        QCOMPARE(end->text(), QString(""));

        // A large value is captioned in the scientific form.
        m_sliders->endEdit(3)->setText("30000000");
        m_sliders->spinEdit(3)->setValue(20000000);
        QCOMPARE(m_w->screen().resultsLabel(6)->text(), QString("d=2.000E+07"));
    }

    void closePutsTheTrackBarBackWithAOneMillisecondPause() {
        m_sliders->spinEdit(2)->stepUp();
        QCOMPARE(m_w->screen().resultsLabel(5)->text(), QString("c=   1.000"));
        QTest::mouseClick(m_sliders->closeButton(), Qt::LeftButton);
        QVERIFY(!m_sliders->isVisible());
        QCOMPARE(m_w->screen().findChild<QSlider*>("TrackBar1")->value(), 1);
        QCOMPARE(m_w->state.DRAWSPEED, 1);
        // A new mode puts every slider back; Clear Screen hides the window and checks Erase.
        m_sliders->eraseBox()->setChecked(false);
        m_w->screen().menuItem("Sliders1")->trigger();
        m_w->screen().menuItem("ClearScreen1")->trigger();
        QVERIFY(!m_sliders->isVisible());
        QVERIFY(m_sliders->eraseBox()->isChecked());
        m_w->choose('1');
        QCOMPARE(m_sliders->spinEdit(2)->value(), 0);
        QCOMPARE(m_sliders->startEdit(2)->text(), QString("-5"));
        QCOMPARE(m_w->state.C, 1.0); // the parameters themselves stay
        // Leaving the graph window takes the sliders with it.
        m_w->screen().menuItem("Sliders1")->trigger();
        m_w->screen().menuItem("Exit1")->trigger();
        QVERIFY(!m_sliders->isVisible());
    }

    // A lesson page's bounds go in as the page has them, without a slider step: the fields
    // show them, the value is kept within them, nothing is drawn; bounds() gives them back.
    void boundsSetFromAPageDrawNothing() {
        QSpinBox* b = m_sliders->spinEdit(1);
        b->setValue(4);
        QCOMPARE(m_w->state.B, 4.0);
        const std::size_t drawn = m_w->screen().drawnRecord().entries().size();
        const struct {
            SliderBounds bounds;
            int value; // the spin edit's value after
        } cases[] = {{{-2, 3}, 3}, {{10, 20}, 10}, {{-7, 7}, 7}};
        for (const auto& c : cases) {
            m_sliders->setBounds(1, c.bounds);
            QCOMPARE(m_sliders->startEdit(1)->text(), QString::number(c.bounds.from));
            QCOMPARE(m_sliders->endEdit(1)->text(), QString::number(c.bounds.to));
            QCOMPARE(b->value(), c.value);
            QVERIFY(m_sliders->bounds(1) == c.bounds);
        }
        QCOMPARE(m_w->state.B, 4.0); // no step was drawn
        QCOMPARE(m_w->screen().drawnRecord().entries().size(), drawn);
        QVERIFY((m_sliders->bounds(0) == SliderBounds{-5, 5}));
    }

  private:
    std::size_t curvePixels() const { return m_w->plotPixels(m_w->state.DCOLOR); }

    TSliderFm* m_sliders = nullptr; // the harness's
};

QTEST_MAIN(TSliderFmTest)
#include "TSliderFm_test.moc"
