// "Previous Functions" through the real dialog: picking entry 3 of the history.
#include "plot/previous_functions.h"
#include "support/modal_driver.h"
#include "support/window_test.h"
#include "ui/app/QtPrompts.h"
#include "ui/settings/TFuncDlg.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using ximo::testing::ModalDriver;

namespace ximo {

// Runs DISPLAYFUNCS against a State with a filled history and answers the dialog from a
// ModalDriver handler. The pick must reach the current formula, the drawing colour, the returned
// caption and the history itself.
class TFuncDlgTest : public testing::WindowTest {
    Q_OBJECT
  private slots:
    void pickingEntryThreeRecallsItsFormulaAndColour();
};

void TFuncDlgTest::pickingEntryThreeRecallsItsFormulaAndColour() {
    QtPrompts prompts;
    State s;
    s.CHOICE = '1';
    // The five formulas differ, so the order of the history can be read off afterwards; the
    // current function matches the first entry.
    s.FSTR = {FuncRec{"x", colors::blue}, FuncRec{"x^2", colors::red}, FuncRec{"sin(x)", colors::green},
              FuncRec{"cos(x)", colors::purple}, FuncRec{"0", colors::blue}};
    s.SFUNC = "x";

    QStringList texts;
    QColor third;
    bool firstChecked = false;
    ModalDriver drive([&](QWidget* w) {
        auto* d = qobject_cast<TFuncDlg*>(w);
        QVERIFY(d != nullptr);
        firstChecked = d->RadioButtons[0]->isChecked();
        // The formulas sit in the odd-numbered labels, so entry n is in Label(2n-1): entry 3 is
        // Label5.
        for (int k = 1; k <= 9; k += 2)
            texts << d->findChild<QLabel*>(QString("Label%1").arg(k))->text();
        third = d->findChild<QLabel*>("Label5")->palette().color(QPalette::WindowText);
        QTest::mouseClick(d->findChild<QRadioButton*>("RadioButton3"), Qt::LeftButton);
        d->OKBtn->click();
    });
    const auto caption = DISPLAYFUNCS(s, prompts);
    QVERIFY(firstChecked);
    QCOMPARE(texts, (QStringList{"x", "x^2", "sin(x)", "cos(x)", "0"}));
    QCOMPARE(third, QColor(0, 0x80, 0));
    QCOMPARE(QString::fromStdString(caption.value_or("")), QString("Y= sin(x)"));
    QCOMPARE(QString::fromStdString(s.SFUNC), QString("sin(x)"));
    QCOMPARE(s.DCOLOR, colors::green);
    QStringList history;
    for (const FuncRec& r : s.FSTR)
        history << QString::fromStdString(r.Formula);
    // The picked formula goes in at the front and the rest move down one place. The last entry,
    // "0", drops out, and the old "sin(x)" is not removed, so it appears twice.
    QCOMPARE(history, (QStringList{"sin(x)", "x", "x^2", "sin(x)", "cos(x)"}));
}

} // namespace ximo

QTEST_MAIN(ximo::TFuncDlgTest)
#include "TFuncDlg_test.moc"
