// The data window and its companions: typing and the grid's rules, files through the menu
// against `ximo data`, statistics against `ximo stats` and `ximo regress`, leaving the
// table, the confirmation dialog, the features window and the data plot in mode '4'.
#include "codecs/csv_reader.h"
#include "datatable/data_plot.h"
#include "plot/plot_surface.h"
#include "support/companion_windows.h"
#include "support/modal_driver.h"
#include "support/recording_canvas.h"
#include "support/recording_print_surface.h"
#include "support/scripted_plot_host.h"
#include "support/scripted_prompts.h"
#include "support/window_test.h"
#include "ui/app/QtPrompts.h"
#include "ui/app/TMain1.h"
#include "ui/data/TDataForm.h"
#include "ui/data/TFile1Dlg.h"
#include "ui/data/TRegressDlg.h"
#include "ui/data/TWorkingForm.h"
#include "ui/graph/TScreen1.h"
#include "ui/qt/QDataTableModel.h"
#include "ui/settings/TFeature1.h"

#include <QAction>
#include <QCheckBox>
#include <QFileInfo>
#include <QFontInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <fstream>

using namespace ximo;

namespace {

// Binary mode keeps the bytes as given, so the "\r\n" in a test file stays two characters. The
// stream closes on return, and the file can be opened straight after.
void writeFile(const QString& path, const char* bytes) {
    std::ofstream out(path.toStdString(), std::ios::binary);
    out << bytes;
}

/// What the batch command prints, line by line.
QStringList batch(const QStringList& args) {
    // A timeout or a non-zero exit gives one line with the error output instead of the results, so
    // the comparison in the calling test fails and shows the reason.
    QProcess p;
    p.start(QStringLiteral(XIMO_BINARY), args);
    if (!p.waitForFinished(30000) || p.exitCode() != 0) return {"ximo failed: " + p.readAllStandardError()};
    QStringList lines = QString::fromUtf8(p.readAllStandardOutput()).split('\n');
    // The newline that ends the output leaves one empty piece after the split. Only that piece
    // goes; blank lines inside the output stay.
    if (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
    return lines;
}

/// A text right-aligned in a 12-character field, as the files and the batch commands write it.
QString field(const QString& text) {
    // A text longer than 12 characters is kept whole, not cut: "nan" gets nine blanks before it, a
    // text of 13 none.
    return text.rightJustified(12, ' ');
}

} // namespace

// One object runs all the tests. setUp replaces the state, prompts, table and windows, while the
// folder m_dir and the reader m_csv last for the whole run, so each test uses file names of its
// own.
class TDataFormTest : public testing::WindowTest {
    Q_OBJECT
  protected:
    void setUp() override {
        // The order matters: the table is built on the state, the form on the table and the
        // prompts, and the regression dialog on the table. The form gets only a plain pointer to
        // the dialog; m_regress owns it.
        m_state = std::make_unique<State>();
        m_prompts = std::make_unique<testing::ScriptedPrompts>();
        m_table = std::make_unique<DataTable>(*m_state, m_csv);
        m_form = std::make_unique<TDataForm>(*m_table, *m_prompts);
        m_regress = std::make_unique<TRegressDlg>(*m_table);
        m_form->setRegressDlg(m_regress.get());
        m_form->show();
        // The first showing fills the headers that the tests rely on, so no test starts before the
        // window is exposed.
        QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
        QVERIFY(m_dir.isValid());
    }
    void tearDown() override {
        QCOMPARE(m_prompts->unexpected, 0);
        // The windows go before the table they were built on. The state and the prompts stay until
        // the next setUp replaces them.
        m_regress.reset();
        m_form.reset();
        m_table.reset();
    }

  private slots:
    void typingFollowsTheGridRules() {
        // The first showing entered the grid: headers of rows 1 to 4 and columns 1 and 2.
        QCOMPARE(m_form->windowTitle(), QString("Data Table"));
        QCOMPARE(header(Qt::Vertical, 4), QString("  4"));
        QCOMPARE(header(Qt::Vertical, 5), QString());
        QCOMPARE(header(Qt::Horizontal, 2), QString("     Col 2"));
        QCOMPARE(m_table->currentCol, 1);

        // Enter and Tab both move down, also when they end an edit.
        typeAt(1, 1, {"2^10", "abc", "NAN"}, Qt::Key_Return);
        typeAt(1, 4, {"-7"}, Qt::Key_Tab);
        // Numbers are held as text, 12 characters wide with four decimals; "nan" stands without
        // padding.
        QCOMPARE(texts(1, 4), QStringList({"   1024.0000", "nan", "nan", "     -7.0000"}));
        QCOMPARE(grid()->currentIndex().row() + 1, 5);
        // The cursor is already in row 5, but moving there does not lengthen the table: only the
        // four edited rows count.
        QCOMPARE(m_table->LASTROW, 4);
        QVERIFY(!m_table->FILEISSAVED);

        // An arrow that ends an edit keeps the text and moves one row, as it does outside an edit.
        typeAt(2, 3, {"8"}, Qt::Key_Up);
        QCOMPARE(grid()->currentIndex().row() + 1, 2);
        typeAt(2, 2, {"9"}, Qt::Key_Down);
        QCOMPARE(grid()->currentIndex().row() + 1, 3);
        QCOMPARE(texts(2, 3), QStringList({"", "      9.0000", "      8.0000"}));

        // An edit beyond the last column writes its header in the three-blank form.
        typeAt(4, 6, {"5"}, Qt::Key_Return);
        QCOMPARE(m_table->LASTCOL, 4);
        QCOMPARE(m_table->LASTROW, 6);
        QCOMPARE(header(Qt::Horizontal, 4), QString("   Col 4"));
        QCOMPARE(header(Qt::Vertical, 6), QString("  6"));

        // The current cell's row and column are marked in the headers.
        grid()->setCurrentIndex(model().cellIndex(2, 3));
        const QVariant marked = QBrush(QDataTableModel::markedHeader());
        QCOMPARE(model().headerData(1, Qt::Horizontal, Qt::BackgroundRole), marked);
        QCOMPARE(model().headerData(2, Qt::Vertical, Qt::BackgroundRole), marked);
        QCOMPARE(model().headerData(0, Qt::Horizontal, Qt::BackgroundRole), QVariant());
        QCOMPARE(model().headerData(5, Qt::Vertical, Qt::BackgroundRole), QVariant());

        // Insert Row at row 2 moves rows 2 .. 6 down; Delete removes it again; Delete
        // empties the selected cells.
        grid()->setCurrentIndex(model().cellIndex(1, 2));
        trigger("InserRow1");
        QCOMPARE(texts(1, 3), QStringList({"   1024.0000", "", "nan"}));
        QCOMPARE(m_table->LASTROW, 7);
        trigger("DeleteRow1");
        QCOMPARE(texts(1, 3), QStringList({"   1024.0000", "nan", "nan"}));
        // The current cell is still row 2, so the key empties that "nan" and moves no rows.
        QTest::keyClick(grid(), Qt::Key_Delete);
        QCOMPARE(texts(1, 2), QStringList({"   1024.0000", ""}));

        // Delete Col asks first.
        grid()->setCurrentIndex(model().cellIndex(1, 1));
        // The answers are used in order: the first command gets No and must leave column 1 as it
        // is, the second gets Yes.
        m_prompts->answers = {DialogResult::No, DialogResult::Yes};
        trigger("DeleteCol1");
        QCOMPARE(texts(1, 1), QStringList({"   1024.0000"}));
        trigger("DeleteCol1");
        QCOMPARE(m_prompts->questions, std::vector<std::string>(2, "Delete All of Column 1?"));
        QCOMPARE(m_table->LASTCOL, 3);
        // The 5 typed into column 4 is now found in column 3, still in row 6: the columns to the
        // right moved left by one.
        QCOMPARE(texts(3, 6).back(), QString("      5.0000"));
    }

    void roundTripThroughSaveAsNewAndOpen() {
        typeAt(1, 1, {"1", "2.5", "-3e2"}, Qt::Key_Return);
        typeAt(2, 1, {"SQRT(16)", "", "p"}, Qt::Key_Return);
        const QString path = m_dir.filePath("round.txt");
        // The same path is queued twice, once for the Save As dialog and once for Open.
        m_prompts->files = {path.toStdString(), path.toStdString()};
        trigger("SaveAs1");
        QCOMPARE(m_form->windowTitle(), QFileInfo(path).fileName() + " - Data Table");
        QVERIFY(m_table->FILEISSAVED);
        // Read after the save, since saving can change cell texts. Index 4 is row 2 of column 2:
        // three texts of column 1 come first, then row 1 of column 2.
        const QStringList saved = texts(1, 3) + texts(2, 3);
        QCOMPARE(saved.at(4), QString("nan")); // the empty cell, normalised by the save

        trigger("New1"); // saved: no question
        QCOMPARE(texts(1, 3) + texts(2, 3), QStringList(6, QString()));
        QCOMPARE(m_form->windowTitle(), QString("Data Table"));

        trigger("Open1");
        QCOMPARE(texts(1, 3) + texts(2, 3), saved);
        QCOMPARE(m_form->windowTitle(), QString("round.txt - Data Table"));
        QCOMPARE(m_table->LASTROW, 3);
        QCOMPARE(m_table->LASTCOL, 2);
        QVERIFY(m_prompts->questions.size() == 2); // the two file dialogs, no save prompt
    }

    void filesOpenedThroughTheMenuShowWhatXimoDataPrints() {
        const QString csv = m_dir.filePath("cells.csv");
        // The cells cover a formula, a word, a quoted number, a written nan and a negative number.
        // The second file mixes both line endings and has a value, -0.00005, that is smaller than
        // four decimals can show.
        writeFile(csv, "1,2*3,abc\n4,\"5\",nan\n7.25,8,-9\n");
        const QString text = m_dir.filePath("cells.dat");
        writeFile(text, "1 2 3\r\n4.5 abc 1e3\n-0.00005 7 8\n");
        for (const QString& path : {csv, text}) {
            // The first pass starts with an untouched table. A No is queued only where an earlier
            // file left data behind.
            if (m_table->THEREISDATA) m_prompts->answers.push_back(DialogResult::No);
            m_prompts->files.push_back(path.toStdString());
            trigger("Open1");
            QStringList shown;
            // Each row becomes one line of 12-character fields with nothing between them. The
            // bounds come from the table itself, so a wrong row or column count also shows up as a
            // difference.
            for (std::int32_t r = 1; r <= m_table->LASTROW; ++r) {
                QString line;
                for (std::int32_t c = 1; c <= m_table->LASTCOL; ++c)
                    line += field(texts(c, r).back());
                shown << line;
            }
            QCOMPARE(shown, batch({"data", path}));
        }
    }

    void aFileThatCannotBeReadLeavesTheTable() {
        typeAt(1, 1, {"1", "2"}, Qt::Key_Return);
        const QString empty = m_dir.filePath("empty.csv");
        writeFile(empty, "");
        // Both Opens find typed, unsaved cells, because the first one fails and leaves them there;
        // each therefore needs its own No.
        m_prompts->answers = {DialogResult::No, DialogResult::No};
        m_prompts->files = {m_dir.filePath("missing.csv").toStdString(), empty.toStdString()};
        trigger("Open1");
        QCOMPARE(m_prompts->messages.size(), std::size_t(1));
        // The message names the file without its folder. The reason after the colon is left
        // unchecked.
        QVERIFY(QString::fromStdString(m_prompts->messages[0])
                    .startsWith("File handling error...\nmissing.csv: "));
        QCOMPARE(texts(1, 2), QStringList({"      1.0000", "      2.0000"}));

        // An empty file opens as an empty table with its headers.
        trigger("Open1");
        QCOMPARE(texts(1, 2), QStringList({"", ""}));
        QCOMPARE(header(Qt::Horizontal, 1), QString("     Col 1"));
        QCOMPARE(header(Qt::Vertical, 1), QString("  1"));
        QCOMPARE(m_form->windowTitle(), QString("empty.csv - Data Table"));
    }

    void statisticsShowWhatXimoStatsAndRegressPrint() {
        const QString path = m_dir.filePath("stats.txt");
        // Column 3 is constant and column 1 repeats values, so the comparison also covers a column
        // without spread and tied values.
        writeFile(path, "3 2 1\n1 4 1\n2 6 1\n2 8.5 1\n5 10 1\n5 13 1\n");
        m_prompts->files = {path.toStdString()};
        trigger("Open1");
        QVERIFY(!m_form->StatGrid->isVisible());
        trigger("Descriptive1");
        QVERIFY(m_form->StatGrid->isVisible());
        QVERIFY(m_state->STATSCALLED);
        QAbstractItemModel* stat = m_form->StatGrid->model();
        QStringList shown;
        // Column 0 of the statistics grid holds the row's label. A printed line is that label, one
        // blank and then a 12-character field for each table column.
        for (int row = 0; row < 4; ++row) {
            QString line = stat->index(row, 0).data().toString() + ' ';
            for (int c = 1; c <= m_table->LASTCOL; ++c)
                line += field(stat->index(row, c).data().toString());
            shown << line;
        }
        QCOMPARE(shown, batch({"stats", path}));

        // Two regressions accumulate in the memo.
        QStringList expected;
        for (auto [x, y] : {std::pair{1, 2}, std::pair{2, 1}}) {
            trigger("LinearRegression1");
            QVERIFY(m_regress->isVisible());
            // UpDown1 chooses the Y column and UpDown2 the X column. Both write to the state as
            // soon as they change, before OK is clicked.
            m_regress->UpDown1->setValue(y);
            m_regress->UpDown2->setValue(x);
            QCOMPARE(m_state->REGXCOL, x);
            QCOMPARE(m_state->REGYCOL, y);
            QTest::mouseClick(m_regress->OKBtn, Qt::LeftButton);
            QVERIFY(!m_regress->isVisible());
            expected << batch({"regress", path, "--x", QString::number(x), "--y", QString::number(y)});
        }
        QVERIFY(m_form->Memo1->isVisible());
        // Blank lines in the memo are dropped before comparing. The second result must follow the
        // first, not replace it.
        QCOMPARE(m_form->Memo1->toPlainText().split('\n', Qt::SkipEmptyParts), expected);

        // The regression columns stop at the last column of the table.
        trigger("LinearRegression1");
        QCOMPARE(m_regress->UpDown1->maximum(), 3);
        // The spin box cuts 5 down to its maximum of 3, and the state receives the cut value.
        m_regress->UpDown1->setValue(5);
        QCOMPARE(m_state->REGYCOL, 3);
        QTest::mouseClick(m_regress->CancelBtn, Qt::LeftButton);
        // Cancel adds nothing to the memo.
        QCOMPARE(m_form->Memo1->toPlainText().split('\n', Qt::SkipEmptyParts), expected);
    }

    // A known line, not only agreement with the batch command, which runs the same code.
    void regressionOnTheLastColumnShowsItsLine() {
        const QString path = m_dir.filePath("five.csv");
        // Column 1 is Y = 1, 2, 3, 4 and column 5 is X = 3, 5, 7, 9. All four points lie on Y =
        // 0.5 X - 0.5, for example 0.5 * 9 - 0.5 = 4, so the correlation is exactly 1.
        writeFile(path, "1,4,1,9,3\n2,3,1,8,5\n3,2,2,8,7\n4,1,2,9,9\n");
        m_prompts->files = {path.toStdString()};
        trigger("Open1");
        trigger("LinearRegression1");
        QCOMPARE(m_regress->UpDown2->maximum(), 5);
        m_regress->UpDown1->setValue(1);
        m_regress->UpDown2->setValue(5);
        QTest::mouseClick(m_regress->OKBtn, Qt::LeftButton);
        QCOMPARE(m_form->Memo1->toPlainText().split('\n', Qt::SkipEmptyParts),
                 QStringList({"Col  1 vs Col  5", "Y =    0.5000* X-0.5000", "Correlation Coeff.= 1.0000",
                              "-----------------"}));
    }

    void exitWithUnsavedChangesAsksAndCancelKeepsTheWindow() {
        // The spy is connected before any attempt to leave, so that a signal sent by a cancelled
        // exit would be counted too.
        QSignalSpy left(m_form.get(), &TDataForm::tableLeft);
        typeAt(1, 1, {"1", "2"}, Qt::Key_Return);
        // One answer for each attempt to leave: the menu's Exit, the window's close and the last
        // Exit.
        m_prompts->answers = {DialogResult::Cancel, DialogResult::Cancel, DialogResult::No};
        trigger("Exit1");
        m_form->close(); // the title bar's close is Exit too
        QVERIFY(m_form->isVisible());
        QCOMPARE(texts(1, 2), QStringList({"      1.0000", "      2.0000"}));
        QCOMPARE(left.count(), 0);
        QCOMPARE(m_prompts->questions, std::vector<std::string>(2, "Save the File    for plotting?"));

        trigger("Exit1"); // "No": the table is left unsaved, its cells kept
        QVERIFY(!m_form->isVisible());
        QCOMPARE(left.count(), 1);
        QCOMPARE(m_state->CHOICE, '4');
        QCOMPARE(texts(1, 2), QStringList({"      1.0000", "      2.0000"}));
    }

    void focusComingBackFromAnotherControlForgetsTheFileName() {
        m_form->activateWindow();
        // Focus events reach the grid only while its window is the active one, so the test waits
        // for that first.
        QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
        const QString path = m_dir.filePath("f.txt");
        writeFile(path, "1 2\n");
        m_prompts->files = {path.toStdString()};
        trigger("Open1");
        QCOMPARE(m_state->PATHNAME, path.toStdString());
        // Leaving the grid keeps the name; it is forgotten only when the focus comes back from the
        // button two lines below.
        m_form->CloseToPlot->setFocus(Qt::TabFocusReason);
        QCOMPARE(m_state->PATHNAME, path.toStdString());
        grid()->setFocus(Qt::TabFocusReason);
        QCOMPARE(m_state->PATHNAME, std::string());
        QCOMPARE(m_form->windowTitle(), QString("Data Table"));
        // With its name gone the table counts as unsaved again, although no cell has changed.
        QVERIFY(!m_table->FILEISSAVED);
    }

    void aMenuCommandChosenFromTheKeyboardKeepsTheFileName() {
        m_form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
        const QString path = m_dir.filePath("lesson.txt");
        writeFile(path, "1 2\n3 5\n");
        m_prompts->files = {path.toStdString()};
        trigger("Open1");
        // The grid must have the focus before the menu opens, because a closing menu gives it back
        // to the widget that had it.
        grid()->setFocus(Qt::OtherFocusReason);
        QCOMPARE(m_state->PATHNAME, path.toStdString());

        // Alt+S opens Statistics, D runs Descriptive; the menu hands the focus back to the grid.
        QTest::keyClick(m_form.get(), Qt::Key_S, Qt::AltModifier);
        QMenu* stats = m_form->findChild<QMenu*>("Statistics1");
        // Opening the menu and returning the focus go through the event loop, so these checks are
        // retried until they hold.
        QTRY_VERIFY(stats->isVisible());
        QTest::keyClick(stats, Qt::Key_D);
        QTRY_VERIFY(!stats->isVisible());
        QTRY_VERIFY(grid()->hasFocus());
        // Shows that Descriptive really ran. Without this the name could be kept merely because
        // the keys had no effect.
        QVERIFY(m_table->statGridVisible);
        // The menu bar on its own (Alt pressed and released, then Escape) also gives it back.
        m_form->MainMenu1->setFocus(Qt::MenuBarFocusReason);
        grid()->setFocus(Qt::MenuBarFocusReason);

        // The focus has left the grid and come back twice by way of the menu. The reason given
        // with the focus event tells this apart from a return by Tab, which clears the name.
        QCOMPARE(m_state->PATHNAME, path.toStdString());
        QCOMPARE(m_form->windowTitle(), QString("lesson.txt - Data Table"));
        QVERIFY(m_table->FILEISSAVED);
    }

    // The working shows whole in a window of its own, in a fixed-pitch font, and prints so.
    void regressionWithWorkingShowsEveryLineInItsOwnWindow() {
        const QString path = m_dir.filePath("three.txt");
        writeFile(path, "1 2\n2 3\n3 5\n");
        m_prompts->files = {path.toStdString()};
        trigger("Open1");
        trigger("RegressionWithWorking1");
        TWorkingForm* working = m_form->workingForm();
        QVERIFY(working && working->isVisible());
        QVERIFY(QTest::qWaitForWindowExposed(working));
        const QStringList lines = working->Memo1->toPlainText().split('\n', Qt::SkipEmptyParts);
        // The filter keeps lines with at least one visible character. This matches SkipEmptyParts
        // as long as the memo has no line made of blanks only.
        QCOMPARE(lines, batch({"regress", path, "--working"}).filter(QRegularExpression("\\S")));
        // Two equal but short lists would pass the comparison, so the length is checked as well.
        QVERIFY(lines.size() > 20);
        // QFontInfo describes the font really in use, which can differ from the one asked for.
        QVERIFY(QFontInfo(working->Memo1->font()).fixedPitch());
        QVERIFY(QFontInfo(m_form->Memo1->font()).fixedPitch());
        // A scroll range of 0 means that no line is wider than the view.
        QCOMPARE(working->Memo1->horizontalScrollBar()->maximum(), 0);
        // All lines show, unless the window already takes most of the screen's height.
        const int cap = working->screen()->availableGeometry().height() * 9 / 10;
        QVERIFY(working->Memo1->verticalScrollBar()->maximum() == 0 || working->height() >= cap - 1);

        // The memo of the data window grows with the window.
        QVERIFY(m_form->Memo1->isVisible());
        const int before = m_form->Memo1->height();
        m_form->resize(m_form->width(), m_form->height() + 300);
        // The memo need not get all of the 300 added pixels, but it must get more than 50. The
        // layout may follow the resize later, hence the retry.
        QTRY_VERIFY(m_form->Memo1->height() > before + 50);

        // Runs the printout at once on a page that records its texts and reports Ok, so no printer
        // or print dialog takes part.
        struct PrintingPrompts : testing::ScriptedPrompts {
            testing::RecordingPrintSurface page{600, 800, 20};
            DialogResult print(const std::function<void(PrintSurface&)>& printout) override {
                printout(page);
                return DialogResult::Ok;
            }
        } printing;
        TWorkingForm form(printing);
        // The leading blanks of the second line carry its column alignment, so they must reach the
        // page unchanged.
        form.showWorking({"Residuals:", "           x            y"});
        form.Print1->click();
        QCOMPARE(printing.page.texts.size(), std::size_t(2));
        QVERIFY(printing.page.texts[0].fixedPitch && printing.page.texts[1].fixedPitch);
        QCOMPARE(printing.page.texts[1].text, std::string("           x            y"));
    }

    void theConfirmDialogAnswersEachButton() {
        // Here the real prompts are used, not the scripted ones, because the dialog itself is
        // under test.
        QtPrompts prompts(m_form.get());
        TFile1Dlg& dlg = prompts.file1Dlg();
        const std::pair<QPushButton*, DialogResult> buttons[] = {{dlg.YesBtn, DialogResult::Yes},
                                                                 {dlg.NoBtn, DialogResult::No},
                                                                 {dlg.CancelBtn, DialogResult::Cancel}};
        for (auto [button, result] : buttons) {
            QString title, question;
            // The driver is set up before the question is asked, since asking blocks until the
            // dialog closes. The button is copied into the capture because C++17 does not let a
            // lambda capture a structured binding directly.
            testing::ModalDriver driver([&, button = button](QWidget* w) {
                title = w->windowTitle();
                question = dlg.Label1->text();
                QTest::mouseClick(button, Qt::LeftButton);
            });
            QCOMPARE(prompts.askYesNoCancel("Confirm", "Delete All of Column 3?"), result);
            QCOMPARE(title, QString("Confirm"));
            QCOMPARE(question, QString("Delete All of Column 3?"));
        }
    }

    void theFeaturesWindowStopsAtTheLastColumn() {
        std::int32_t lastCol = 3;
        // The window gets a function, not a number, so it can ask for the last column anew
        // whenever it is shown.
        TFeature1 features(*m_state, [&lastCol] { return lastCol; });
        m_state->SYMBOLTYPE = 1;
        features.show();
        QCOMPARE(features.windowTitle(), QString("Data Plotting"));
        QCOMPARE(features.UpDown1->maximum(), 3);
        // Here UpDown1 stands for X and UpDown2 for Y, the reverse of the regression dialog.
        features.UpDown2->setValue(3);
        QCOMPARE(m_state->YCOL, 3);
        features.Edit1->setText("9"); // refused: the field holds columns 1 .. 3
        QCOMPARE(m_state->XCOL, 1);
        features.UpDown1->setValue(2);
        QCOMPARE(m_state->XCOL, 2);
        features.RadioButton2->click();
        features.CheckBox1->click();
        QCOMPARE(m_state->SYMBOLTYPE, 2);
        QVERIFY(m_state->JOINANS);
        features.CloseBtn->click();
        QVERIFY(!features.isVisible());

        // The graph window's reset shows when the window opens again.
        m_state->SYMBOLTYPE = 1;
        m_state->JOINANS = false;
        // The table shrinks while the window is hidden. The next showing must take both the
        // controls and the column limit from the current values.
        lastCol = 2;
        features.show();
        QVERIFY(features.RadioButton1->isChecked());
        QVERIFY(!features.CheckBox1->isChecked());
        QCOMPARE(features.UpDown2->maximum(), 2);
    }

    void plotYourDataDrawsOneSymbolPerReadableRow() {
        // The whole program of mode '4': main window, graph window and its companions.
        m_form->hide();
        TMain1 main(*m_state, *m_prompts);
        TScreen1 screen(*m_state, *m_prompts);
        TFeature1 features(*m_state, [this] { return m_table->LASTCOL; });
        testing::CompanionWindows others(*m_state, *m_prompts, screen);
        // The set is filled with the test companions first. The data form and the features window
        // are then replaced by the real ones before the graph window receives it.
        ScreenCompanions companions = others.all();
        companions.dataForm = m_form.get();
        companions.feature1 = &features;
        main.setScreen(&screen);
        screen.setMainWindow(&main);
        screen.setCompanions(companions);
        main.show();
        main.Btn4Click();
        QCOMPARE(m_prompts->messages, std::vector<std::string>{"Click on Data Table to enter your data"});

        screen.menuItem("OpenDataTable1")->trigger();
        QVERIFY(m_form->isVisible());
        // Keys go to the active window: the graph window's Return would draw.
        QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
        // The rows read (1, 1), (2, 4), (abc, 2), (-3, 2) and (0, nan). Rows 3 and 5 each lack a
        // number, which leaves three points to plot.
        typeAt(1, 1, {"1", "2", "abc", "-3", "0"}, Qt::Key_Return);
        typeAt(2, 1, {"1", "4", "2", "2", "nan"}, Qt::Key_Return);
        const QString path = m_dir.filePath("plot.txt");
        // Yes to the question about saving leads to a file dialog, which takes the queued path.
        m_prompts->answers = {DialogResult::Yes};
        m_prompts->files = {path.toStdString()};
        QTest::mouseClick(m_form->CloseToPlot, Qt::LeftButton);
        QVERIFY(!m_form->isVisible());
        QCOMPARE(screen.dataFileCaption()->text(), path);

        screen.menuItem("SetFeatures1")->trigger();
        features.RadioButton2->click();
        features.CloseBtn->click();
        screen.speedControl()->setValue(3); // no pause between symbols
        // Kept so that ink already in the picture before the plot is not taken for a symbol.
        const QImage before = screen.image1().image();
        screen.menuItem("PlotData1")->trigger();
        // The command returns only when the drawing is over, so the state is checked at once,
        // without waiting.
        QVERIFY(!m_state->DRAWING);
        QVERIFY(!screen.cancelDrawButton()->isVisible());

        // The same plot on a recording canvas: one "+" per readable row.
        State copy = *m_state;
        DataTable replay(copy, m_csv);
        for (std::int32_t r = 1; r <= 5; ++r)
            for (std::int32_t c = 1; c <= 2; ++c)
                replay.setCell(c, r, m_table->cell(c, r));
        // The last row is carried over by hand beside the cells.
        replay.LASTROW = m_table->LASTROW;
        testing::RecordingCanvas canvas;
        testing::ScriptedPlotHost host(copy);
        PLOTIT(replay, canvas, host, 1, 2);
        QCOMPARE(canvas.texts(), std::vector<std::string>(3, "+"));

        // On the window's plot there is new ink of the text colour at each point, and
        // none at the rows skipped.
        const QImage after = screen.image1().image();
        // Pixels must match this colour exactly; blended edge pixels do not count as ink.
        const QRgb ink = toQColor(m_state->COLORFONT).rgb();
        auto inkNear = [&](double x, double y) {
            // SHAPE turns a data point into a pixel position. A square of 21 by 21 pixels around
            // it is searched, and positions outside the image are passed over.
            const Point p = SHAPE(*m_state, x, y);
            for (int dy = -10; dy <= 10; ++dy)
                for (int dx = -10; dx <= 10; ++dx) {
                    const QPoint at(p.x + dx, p.y + dy);
                    if (after.valid(at) && after.pixel(at) == ink && before.pixel(at) != ink) return true;
                }
            return false;
        };
        QVERIFY(inkNear(1, 1));
        QVERIFY(inkNear(2, 4));
        QVERIFY(inkNear(-3, 2));
        // Row 5 has x = 0 but no y, so a height away from the three plotted points is sampled. Row
        // 3 has no x and therefore no place to look.
        QVERIFY(!inkNear(0, 3.5));
        QVERIFY(m_state->GRAPHSAVED);
        screen.hide();
        main.hide();
    }

  private:
    QTableView* grid() { return m_form->DataGrid; }
    QDataTableModel& model() { return m_form->gridModel(); }
    // A failed check in a helper leaves only the helper: the test that called it goes on to its
    // next line.
    void trigger(const char* item) {
        QAction* a = m_form->menuItem(item);
        QVERIFY2(a, item);
        a->trigger();
    }
    // Takes the number from 1, while the model counts sections from 0. A header not yet written
    // comes back as an empty text.
    QString header(Qt::Orientation o, int number) { return model().headerData(number - 1, o).toString(); }
    /// The texts of column c, rows 1 .. rows, as the grid shows them.
    QStringList texts(std::int32_t c, std::int32_t rows) {
        QStringList out;
        for (std::int32_t r = 1; r <= rows; ++r)
            out << model().cellIndex(c, r).data().toString();
        return out;
    }
    /// Types each text into column c from row r down, as a user does: the first key starts
    /// the edit, the rest goes to the editor, and the key `next` ends it.
    void typeAt(std::int32_t c, std::int32_t r, std::initializer_list<const char*> entries, Qt::Key next) {
        // Only the first cell is chosen here. Each later text goes wherever the key `next` has
        // moved the cursor, so a list fills a column downwards only with a key that moves down.
        grid()->setCurrentIndex(model().cellIndex(c, r));
        for (const char* entry : entries) {
            const QString text = QString::fromUtf8(entry);
            QLineEdit* editor = nullptr;
            if (text.isEmpty()) {
                // An empty text has no first key to start an edit, so F2 opens the editor and
                // whatever the cell held is cleared.
                QTest::keyClick(grid(), Qt::Key_F2);
                editor = visibleEditor();
                QVERIFY(editor);
                editor->clear();
            } else {
                // For "2^10" the grid gets "2" and opens the editor with it, then the editor gets
                // "^10". A text of one character leaves nothing more to type.
                QTest::keyClicks(grid(), text.left(1));
                editor = visibleEditor();
                QVERIFY(editor);
                QTest::keyClicks(editor, text.mid(1));
            }
            QTest::keyClick(editor, next);
            QCoreApplication::processEvents();
            // processEvents alone does not carry out deferred deletions here. Sending them removes
            // the closed editor before the next one is looked for.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    QLineEdit* visibleEditor() {
        // Editors are children of the grid's viewport. A closed one may still be among them, so
        // only a visible one counts; with none open the result is null.
        for (QLineEdit* e : grid()->viewport()->findChildren<QLineEdit*>())
            if (e->isVisible()) return e;
        return nullptr;
    }

    QTemporaryDir m_dir;
    CsvReader m_csv;
    // Each member comes after those it is built on, and destruction runs in the reverse order,
    // from the windows back to the state.
    std::unique_ptr<State> m_state;
    std::unique_ptr<testing::ScriptedPrompts> m_prompts;
    std::unique_ptr<DataTable> m_table;
    std::unique_ptr<TDataForm> m_form;
    std::unique_ptr<TRegressDlg> m_regress;
};

QTEST_MAIN(TDataFormTest)
#include "TDataForm_test.moc"
