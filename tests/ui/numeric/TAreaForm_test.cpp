// The "Area Choices" window sets the integration method at once.
#include "state/state.h"
#include "support/window_test.h"
#include "ui/numeric/TAreaForm.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

namespace ximo {

// Drives the radio buttons and reads AREACHOICE back from the State, then goes the other way: the
// State is changed while the window is hidden, and the buttons must follow when it is shown again.
class TAreaFormTest : public testing::WindowTest {
    Q_OBJECT
  private slots:
    void buttonsSetTheMethodAndShowingFollowsTheState();
};

void TAreaFormTest::buttonsSetTheMethodAndShowingFollowsTheState() {
    State s;
    // AREACHOICE holds a digit character, not a number: '4' stands for RadioButton4.
    s.AREACHOICE = '4';
    TAreaForm form(s);
    QCOMPARE(form.windowTitle(), QString("Area Choices"));
    QCOMPARE(form.findChild<QLabel*>("Label1")->text(), QString("Select A Method"));
    const char* captions[] = {"Rectangles  Left End Points", "Rectangles  Right End Points",
                              "Rectangles  MidPoints", "Trapezoids", "Simpson's Rule"};
    for (int i = 0; i < 5; ++i) {
        auto* b = form.findChild<QRadioButton*>(QString("RadioButton%1").arg(i + 1));
        QVERIFY(b != nullptr);
        QCOMPARE(b->text(), QString(captions[i]));
        // Index 3 is RadioButton4, matching the '4' set before the form was built; the other four
        // must be unchecked.
        QCOMPARE(b->isChecked(), i == 3);
    }
    form.show();
    QTest::mouseClick(form.RadioButton5, Qt::LeftButton);
    QCOMPARE(s.AREACHOICE, '5');
    QTest::mouseClick(form.RadioButton1, Qt::LeftButton);
    QCOMPARE(s.AREACHOICE, '1');
    form.Close1->click();
    QVERIFY(!form.isVisible());

    // A mode change resets the method to trapezoids: the window shows that when it reappears.
    s.AREACHOICE = '4';
    // RadioButton1 was the last one clicked, so finding RadioButton4 checked proves that showing
    // the form reads the State again.
    form.show();
    QVERIFY(form.RadioButton4->isChecked());
    QTest::mouseClick(form.RadioButton1, Qt::LeftButton);
    QCOMPARE(s.AREACHOICE, '1');
}

} // namespace ximo

QTEST_MAIN(ximo::TAreaFormTest)
#include "TAreaForm_test.moc"
