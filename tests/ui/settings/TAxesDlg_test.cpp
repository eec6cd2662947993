// The settings routines through the real dialogs: what the forms show and what comes back.
#include "expr/evaluator.h"
#include "settings/function_editor.h"
#include "settings/settings.h"
#include "support/modal_driver.h"
#include "support/window_test.h"
#include "ui/app/QtPrompts.h"
#include "ui/settings/TAxesDlg.h"
#include "ui/settings/TChange1Dlg.h"
#include "ui/settings/TParamDlg.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using ximo::testing::ModalDriver;

namespace ximo {

// Each test sets up its own State and Evaluator, arms a ModalDriver, then calls a settings routine
// that opens a dialog through QtPrompts. The driver's handler works the widgets while that call is
// still running, so the state and labels are compared only after it returns.
class TAxesDlgTest : public testing::WindowTest {
    Q_OBJECT
  private slots:
    void changeAxesReportsAChangeOnlyWhenAxesChanged();
    void parametersDialogFeedsTheLabels();
    void functionEditorShowsTheRootIndexMessage();
};

void TAxesDlgTest::changeAxesReportsAChangeOnlyWhenAxesChanged() {
    QtPrompts prompts;
    State s;
    // A default window 10 wide with a step of 0.3 is a hand-set pairing, so the later check can
    // tell a kept step from a recomputed one.
    s.STEP = 0.3;
    Evaluator ev(s);

    QStringList shown;
    // The driver has to exist before CHANGEAXES, because that call does not return until the
    // dialog is answered. QVERIFY inside the handler leaves only the handler, not the test.
    ModalDriver untouched([&](QWidget* w) {
        auto* d = qobject_cast<TAxesDlg*>(w);
        QVERIFY(d != nullptr);
        for (QLineEdit* e : d->edits())
            shown << e->text();
        d->OKBtn->click();
    });
    CHANGEAXES(s, ev, prompts, false);
    QVERIFY(untouched.answered);
    QCOMPARE(shown, (QStringList{"-5.00000", " 5.00000", "-5.00000", " 5.00000"}));
    QVERIFY(!s.AXESCHANGED);
    QCOMPARE(s.STEP, 0.3);

    ModalDriver edited([](QWidget* w) {
        auto* d = qobject_cast<TAxesDlg*>(w);
        QTest::keyClicks(d->Edit1, "-1"); // replaces the selected text
        d->Edit2->setText("1");
        d->OKBtn->click();
    });
    CHANGEAXES(s, ev, prompts, false);
    QVERIFY(s.AXESCHANGED);
    QCOMPARE(s.MINX, -1.0);
    QCOMPARE(s.MAXX, 1.0);
    // The edited window is 1 - (-1) = 2 wide, and the step is now a hundredth of that, replacing
    // 0.3.
    QCOMPARE(s.STEP, 0.02);

    ModalDriver cancelled([](QWidget* w) {
        auto* d = qobject_cast<TAxesDlg*>(w);
        d->Edit1->setText("-3");
        d->CancelBtn->click();
    });
    // AXESCHANGED is still true from the previous round, so finding it false shows that a
    // cancelled call clears it as well as dropping the typed -3.
    CHANGEAXES(s, ev, prompts, false);
    QVERIFY(!s.AXESCHANGED);
    QCOMPARE(s.MINX, -1.0);
}

void TAxesDlgTest::parametersDialogFeedsTheLabels() {
    QtPrompts prompts;
    State s;
    Evaluator ev(s);
    ModalDriver drive([](QWidget* w) {
        auto* d = qobject_cast<TParamDlg*>(w);
        QVERIFY(d != nullptr);
        d->Edit1->setText("p");
        d->Edit2->setText("12345678");
        d->OKBtn->click();
    });
    const ParameterLabels labels = CHANGEPARAMETERS(s, ev, prompts);
    QCOMPARE(QString::fromStdString(labels[0].value_or("")), QString("a=   3.142"));
    // 12345678 does not fit the fixed three-decimal form used for a, so it is rounded to
    // 1.235E+07.
    QCOMPARE(QString::fromStdString(labels[1].value_or("")), QString("b=1.235E+07"));
    QVERIFY(!labels[2]);
    // Only the label is rounded to 3.142; the entry "p" is stored as pi at full precision.
    QCOMPARE(s.A, 3.141592653589793);
}

void TAxesDlgTest::functionEditorShowsTheRootIndexMessage() {
    QtPrompts prompts;
    State s;
    Evaluator ev(s);
    QString prefix, message;
    // The handlers are used in order: the first answers the editor, the second the message box
    // that its OK brings up. Both run inside the single CHANGEFUNC call.
    ModalDriver drive({[&](QWidget* w) {
                           auto* d = qobject_cast<TChange1Dlg*>(w);
                           QVERIFY(d != nullptr);
                           prefix = d->Label2->text();
                           d->Edit1->setText("nroot(x,-2)");
                           d->OKBtn->click();
                       },
                       [&](QWidget* box) {
                           message = box->findChild<QLabel*>("qt_msgbox_label")->text();
                           qobject_cast<QDialog*>(box)->accept();
                       }});
    CHANGEFUNC(s, ev, prompts);
    QCOMPARE(prefix, QString("Y="));
    QCOMPARE(message, QString("Sorry, root must be a positive integer"));
    // The rejected formula stays in SFUNC; MATHERROR is what marks it as unusable.
    QCOMPARE(QString::fromStdString(s.SFUNC), QString("nroot(x,-2)"));
    QVERIFY(ev.MATHERROR);
    QCOMPARE(drive.answered, std::size_t(2));
}

} // namespace ximo

QTEST_MAIN(ximo::TAxesDlgTest)
#include "TAxesDlg_test.moc"
