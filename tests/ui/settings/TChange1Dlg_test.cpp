// The entry dialogs shown through QtPrompts: their texts, their results, their answers.
#include "support/modal_driver.h"
#include "support/window_test.h"
#include "ui/app/QtPrompts.h"
#include "ui/settings/TAxesDlg.h"
#include "ui/settings/TChange1Dlg.h"
#include "ui/settings/TDomainDlg.h"
#include "ui/settings/TFuncDlg.h"
#include "ui/settings/TParamDlg.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using ximo::testing::ModalDriver;

namespace ximo {

// These tests call QtPrompts directly, with no State or Evaluator behind it. An entry structure
// carries the texts into the dialog and, after OK, the edited texts back out; after Cancel it must
// be as it was. What a dialog displays is copied into locals by the ModalDriver handler while it
// is open, and compared once the call has returned.
class TChange1DlgTest : public testing::WindowTest {
    Q_OBJECT
  private slots:
    void lineEntryShowsItsTextsAndReturnsTheEdit();
    void cancelKeepsTheEntryText();
    void twoLineEntryClearsItsPromptAfterwards();
    void axesAndParametersReturnEveryField();
    void previousFunctionsShowColoursAndReturnTheSlot();
};

void TChange1DlgTest::lineEntryShowsItsTextsAndReturnsTheEdit() {
    QtPrompts prompts;
    // The four strings are, in order, the window caption, the prompt in Label1, the prefix in
    // Label2 and the text to edit; the comparisons below pin each to its place.
    LineEntry e{"Function Editor", "Edit your function of x", "Y=", "sin(x)"};
    QString seenCaption, seenPrompt, seenPrefix, seenText, seenSelection;
    bool okIsDefault = false;
    ModalDriver drive([&](QWidget* w) {
        auto* d = qobject_cast<TChange1Dlg*>(w);
        QVERIFY(d != nullptr);
        seenCaption = d->windowTitle();
        // The widgets are looked up by object name, so renaming Label1, Label2, Edit1 or OKBtn in
        // the dialog breaks this test even where the member names still compile.
        seenPrompt = d->findChild<QLabel*>("Label1")->text();
        seenPrefix = d->findChild<QLabel*>("Label2")->text();
        auto* edit = d->findChild<QLineEdit*>("Edit1");
        seenText = edit->text();
        // The selection has to be read before any key is sent, since the first typed character
        // replaces it.
        seenSelection = edit->selectedText();
        okIsDefault = d->findChild<QPushButton*>("OKBtn")->isDefault();
        // Typing replaces the selected text; Return presses the default button.
        QTest::keyClicks(edit, "x^2");
        QTest::keyClick(edit, Qt::Key_Return);
    });
    const DialogResult r = prompts.editLine(e);
    QVERIFY(drive.answered);
    QCOMPARE(r, DialogResult::Ok);
    QCOMPARE(seenCaption, QString("Function Editor"));
    QCOMPARE(seenPrompt, QString("Edit your function of x"));
    QCOMPARE(seenPrefix, QString("Y="));
    QCOMPARE(seenText, QString("sin(x)"));
    QCOMPARE(seenSelection, QString("sin(x)"));
    QVERIFY(okIsDefault);
    // The result is "x^2" and not "sin(x)x^2" because the whole text was selected when typing
    // began.
    QCOMPARE(QString::fromStdString(e.text), QString("x^2"));
}

void TChange1DlgTest::cancelKeepsTheEntryText() {
    QtPrompts prompts;
    LineEntry e{"Stepsize", "For a smoother graph, reduce stepsize", "", "0.1000"};
    ModalDriver drive([](QWidget* w) {
        // Typing first makes the field differ from the entry; without that, a Cancel that copied
        // the text back would go unnoticed.
        QTest::keyClicks(w->findChild<QLineEdit*>("Edit1"), "abc");
        w->findChild<QPushButton*>("CancelBtn")->click();
    });
    QCOMPARE(prompts.editLine(e), DialogResult::Cancel);
    QCOMPARE(QString::fromStdString(e.text), QString("0.1000"));
}

// Only the second line is edited, so the test also shows that the first comes back unchanged and
// that the two are not swapped.
void TChange1DlgTest::twoLineEntryClearsItsPromptAfterwards() {
    QtPrompts prompts;
    TwoLineEntry e{"Function Editor", "Edit your functions of t", "   X=", "   Y=", "cos(t)", "sin(t)"};
    QString prompt, prefix1, prefix2;
    ModalDriver drive([&](QWidget* w) {
        auto* d = qobject_cast<TDomainDlg*>(w);
        QVERIFY(d != nullptr);
        prompt = d->Label3->text();
        prefix1 = d->Label1->text();
        prefix2 = d->Label2->text();
        d->Edit2->setText("2*sin(t)");
        d->OKBtn->click();
    });
    QCOMPARE(prompts.editTwoLines(e), DialogResult::Ok);
    QCOMPARE(prompt, QString("Edit your functions of t"));
    QCOMPARE(prefix1, QString("   X="));
    QCOMPARE(prefix2, QString("   Y="));
    QCOMPARE(QString::fromStdString(e.text1), QString("cos(t)"));
    QCOMPARE(QString::fromStdString(e.text2), QString("2*sin(t)"));
    // The dialog outlives the call and can be inspected through domainDlg(). Its prompt label must
    // be empty again by then, so that this prompt does not linger into a later use of the same
    // dialog.
    QVERIFY(prompts.domainDlg().Label3->text().isEmpty());
}

// One field is changed in each dialog. Widget names count from 1 and the texts array from 0, so
// Edit2 answers to texts[1] and Edit6 to texts[5].
void TChange1DlgTest::axesAndParametersReturnEveryField() {
    QtPrompts prompts;
    AxesEntry axes{{"-5.00000", " 5.00000", "-5.00000", " 5.00000"}};
    QStringList captions;
    ModalDriver driveAxes([&](QWidget* w) {
        auto* d = qobject_cast<TAxesDlg*>(w);
        QVERIFY(d != nullptr);
        for (int i = 1; i <= 4; ++i)
            captions << d->findChild<QLabel*>(QString("Label%1").arg(i))->text();
        d->Edit2->setText("10");
        d->OKBtn->click();
    });
    QCOMPARE(prompts.editAxes(axes), DialogResult::Ok);
    QCOMPARE(prompts.axesDlg().windowTitle(), QString("Axes"));
    QCOMPARE(captions, (QStringList{"Min x =", "Max x =", "Min y =", "Max y ="}));
    QCOMPARE(QString::fromStdString(axes.texts[0]), QString("-5.00000"));
    // The text comes back as typed, "10", without the padding and decimals of the initial values;
    // at this level it is not parsed or formatted.
    QCOMPARE(QString::fromStdString(axes.texts[1]), QString("10"));

    ParamEntry params;
    // Every field gets the same starting text, so a "p" that got through the Cancel would stand
    // out in texts[5].
    params.texts.fill(" 0.00000");
    ModalDriver driveParams([&](QWidget* w) {
        auto* d = qobject_cast<TParamDlg*>(w);
        QVERIFY(d != nullptr);
        QCOMPARE(d->findChild<QLabel*>("Label6")->text(), QString("f="));
        d->Edit6->setText("p");
        d->CancelBtn->click();
    });
    QCOMPARE(prompts.editParameters(params), DialogResult::Cancel);
    QCOMPARE(prompts.paramDlg().windowTitle(), QString("Parameters"));
    QCOMPARE(QString::fromStdString(params.texts[5]), QString(" 0.00000"));
}

// Checks the colour conversion, the starting selection and the returned slot in one pass. The
// first index of labels is the row: row 0 appears in Label1 and row 2 in Label5, which is why the
// third entry is read from Label5.
void TChange1DlgTest::previousFunctionsShowColoursAndReturnTheSlot() {
    QtPrompts prompts;
    FuncChoice choice;
    // Colours hold red in the lowest byte, so 0x0000FF must arrive as QColor(0xFF, 0, 0). This
    // entry guards the byte order; the green one reads the same either way round.
    choice.labels[0][0] = {"sin(x)", 0x0000FF}; // red
    choice.labels[2][0] = {"x^2", 0x008000};    // green
    choice.slot = 4;                            // whatever it was, the dialog starts at slot 1
    bool firstChecked = false;
    QColor third;
    QString title;
    ModalDriver drive([&](QWidget* w) {
        auto* d = qobject_cast<TFuncDlg*>(w);
        QVERIFY(d != nullptr);
        title = d->windowTitle();
        // Must be read before the click below, which moves the selection to the third button.
        firstChecked = d->findChild<QRadioButton*>("RadioButton1")->isChecked();
        third = d->findChild<QLabel*>("Label5")->palette().color(QPalette::WindowText);
        QTest::mouseClick(d->findChild<QRadioButton*>("RadioButton3"), Qt::LeftButton);
        d->OKBtn->click();
    });
    QCOMPARE(prompts.chooseFunction(choice), DialogResult::Ok);
    QCOMPARE(title, QString("Previous Functions"));
    QVERIFY(firstChecked);
    QCOMPARE(third, QColor(0, 0x80, 0));
    // Label1 is read after the dialog has closed, which works because funcDlg() still holds it
    // with the colours of the last showing.
    QCOMPARE(prompts.funcDlg().findChild<QLabel*>("Label1")->palette().color(QPalette::WindowText),
             QColor(0xFF, 0, 0));
    // Slots count from 1, so RadioButton3 gives 3. That differs from both the 4 passed in and the
    // 1 the dialog starts at, so it can only come from the click.
    QCOMPARE(choice.slot, 3);
}

} // namespace ximo

QTEST_MAIN(ximo::TChange1DlgTest)
#include "TChange1Dlg_test.moc"
