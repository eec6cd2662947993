// The series window opened from the graph window: the list, the sum, the editor after a
// formula error, the index fields, and Save As then Save.
#include "ui/series/TSeriesForm.h"

#include "support/graph_window_harness.h"
#include "ui/qt/QAnnounce.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace ximo;

// Works the series window as a user would, through its menu item, buttons and fields, with
// scripted answers for the prompts. The typed formula and index limits go into the shared State,
// Compute fills the list and the sum from them, and the file commands are offered only once there
// is a list. The harmonic sum is checked against the stored batch output, so window, saved file
// and batch must agree line for line.
class TSeriesFormTest : public testing::GraphWindowTest<> {
    Q_OBJECT
  protected:
    // The base setUp has to run first, since the graph window it prepares owns the series form
    // fetched here.
    void setUp() override {
        GraphWindowTest::setUp();
        m_series = &m_w->companions().seriesForm;
        m_w->choose('1');
    }

  private slots:
    void harmonicSumListedLabelledAndSavedAsTheBatchPrintsIt() {
        const QStringList expected = golden("series_harmonic.out");
        openSeries();
        QCOMPARE(m_series->Label1->text(), QString("a(k)= 0"));
        QCOMPARE(m_series->Edit1->text(), QString("     1"));
        QCOMPARE(m_series->Edit2->text(), QString("    10"));
        // The answer is queued before the trigger, because the editor asks for it while the
        // command runs.
        m_w->prompts.lines.push_back({DialogResult::Ok, "1/k"});
        m_series->EnterKthTerm->trigger();
        QCOMPARE(m_w->prompts.lineEntries.back().caption, std::string("Series Editor"));
        QCOMPARE(m_series->Label1->text(), QString("a(k)= 1/k"));

        // Nothing to print or save before the first sum: the commands are not offered.
        for (QAction* a : {m_series->SaveAs1, m_series->Save1, m_series->Print1})
            QVERIFY2(!a->isEnabled(), qPrintable(a->objectName()));

        QTest::mouseClick(m_series->Compute, Qt::LeftButton);
        // The stored output has ten term lines, for k from 1 to 10, and then the sum as its last
        // line, which belongs in Label5.
        QCOMPARE(m_series->SeriesVals->toPlainText().split('\n'), expected.mid(0, 10));
        QCOMPARE(m_series->Label5->text(), expected.last());
        QCOMPARE(m_series->SeriesVals->property(announcementProperty).toString(), expected.last());
        QVERIFY(m_w->state.SERIESCALLED);

        QTemporaryDir dir;
        const QString path = dir.filePath("harmonic.txt");
        m_w->prompts.files.push_back(path.toStdString());
        m_series->Save1->trigger(); // no file yet: asks, like Save As
        QCOMPARE(m_w->prompts.questions.size(), std::size_t(1));
        QCOMPARE(m_series->windowTitle(), QString(" Sum of Series  harmonic.txt"));
        QCOMPARE(fileLines(path), expected.mid(0, 10));
        // With the old file gone, the comparison below can pass only if the second Save really
        // writes it again.
        QFile::remove(path);
        m_series->Save1->trigger(); // now silently to the same file
        QCOMPARE(m_w->prompts.questions.size(), std::size_t(1));
        QCOMPARE(fileLines(path), expected.mid(0, 10));

        m_series->Print1->trigger(); // the print dialog, cancelled by the scripted prompts
        QVERIFY(m_w->prompts.messages.empty());

        // Reopening forgets the file; Close empties the list and its sum.
        QTest::mouseClick(m_series->CloseBtn, Qt::LeftButton);
        QVERIFY(!m_series->isVisible());
        QVERIFY(m_series->SeriesVals->toPlainText().isEmpty());
        QVERIFY(m_series->Label5->text().isEmpty());
        openSeries();
        QVERIFY(m_series->SERIESNAME.empty());
        QVERIFY(!m_w->state.SERIESCALLED);
    }

    // Escape is Close: nothing of the old sum stays behind, and with no list the file
    // commands are not offered, rather than doing nothing when chosen.
    void escapeClosesLikeCloseAndTheFileCommandsFollowTheList() {
        // Sets the formula straight in the State before the window opens, so no editor prompt is
        // needed.
        m_w->state.SERIESFUNC = "1/k";
        openSeries();
        QTest::mouseClick(m_series->Compute, Qt::LeftButton);
        QVERIFY(m_series->Label5->text().startsWith("Sum ="));
        QVERIFY(m_series->SaveAs1->isEnabled());
        QTest::keyClick(m_series, Qt::Key_Escape);
        QVERIFY(!m_series->isVisible());
        QVERIFY(m_series->SeriesVals->toPlainText().isEmpty());
        QVERIFY(m_series->Label5->text().isEmpty());
        openSeries();
        for (QAction* a : {m_series->SaveAs1, m_series->Save1, m_series->Print1})
            QVERIFY2(!a->isEnabled(), qPrintable(a->objectName()));
        QTest::mouseClick(m_series->Compute, Qt::LeftButton);
        QVERIFY(m_series->SaveAs1->isEnabled());
        QCOMPARE(m_series->SeriesVals->toPlainText().split('\n').size(), 10);
    }

    // Compute on a broken formula opens the editor with that text, takes the new formula and stops
    // there, leaving the list empty and SERIESCALLED false. A second press computes without
    // another prompt.
    void aFormulaErrorOpensTheEditorOnce() {
        m_w->state.SERIESFUNC = "1/(k";
        openSeries();
        m_w->prompts.lines.push_back({DialogResult::Ok, "1/k^2"});
        QTest::mouseClick(m_series->Compute, Qt::LeftButton);
        QCOMPARE(m_w->prompts.lineEntries.size(), std::size_t(1));
        QCOMPARE(m_w->prompts.lineEntries[0].text, std::string("1/(k"));
        QCOMPARE(m_series->Label1->text(), QString("a(k)= 1/k^2"));
        QCOMPARE(m_series->Label5->text(), QString("Sum = "));
        QVERIFY(m_series->SeriesVals->toPlainText().isEmpty());
        QVERIFY(!m_w->state.SERIESCALLED);
        // Not recomputed: the user presses the button again.
        QTest::mouseClick(m_series->Compute, Qt::LeftButton);
        QCOMPARE(m_series->SeriesVals->toPlainText().split('\n').size(), 10);
        QCOMPARE(m_w->prompts.lineEntries.size(), std::size_t(1));
    }

    // The State is checked after typing and the field's text after editingFinished, because the
    // limits follow the keystrokes while the text is tidied only on leaving the field.
    void indexFieldsKeepTheStartAtOrBelowTheEnd() {
        openSeries();
        struct Case {
            QLineEdit* field;
            const char* typed;
            std::int32_t kstart, kend;
            const char* shownAfterExit;
        };
        // The cases run in order and each starts from the limits the one before left. The end
        // typed as 70000 is held at 60000 and stays there until the fourth case makes it 20; then
        // a start of 25 is lowered to 20.
        const Case cases[] = {
            {m_series->Edit2, "70000", 1, 60000, "60000"},
            {m_series->Edit1, "-3", 1, 60000, "    1"}, // negative: the start stays
            {m_series->Edit1, "", 1, 60000, "    1"},   // empty changes nothing
            {m_series->Edit2, "20", 1, 20, "   20"},
            {m_series->Edit1, "25", 20, 20, "   20"}, // above the end: equal to it
        };
        for (const Case& c : cases) {
            c.field->setFocus();
            c.field->clear();
            QTest::keyClicks(c.field, c.typed);
            QCOMPARE(m_w->state.KSTART, c.kstart);
            QCOMPARE(m_w->state.KEND, c.kend);
            // Emitted by hand, so the result does not depend on how focus moves between the
            // fields.
            emit c.field->editingFinished();
            QCOMPARE(c.field->text(), QString(c.shownAfterExit));
        }
        m_w->state.SERIESFUNC = "k";
        QTest::mouseClick(m_series->Compute, Qt::LeftButton);
        // Start and end are both 20 by now, so there is a single row, and its term and its sum are
        // both 20.
        QCOMPARE(m_series->SeriesVals->toPlainText(),
                 QString("    20          20.0000            20.000000"));
    }

  private:
    void openSeries() {
        m_w->screen().menuItem("Series1")->trigger();
        QVERIFY(m_series->isVisible());
    }
    // Splits a stored batch output into lines. Empty parts are skipped, so the final line feed
    // adds no blank entry and last() is the sum line.
    static QStringList golden(const char* name) {
        QFile f(QDir(qEnvironmentVariable("XIMO_TEST_DATA")).filePath(QString("batch/") + name));
        if (!f.open(QIODevice::ReadOnly)) return {};
        return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
    }
    // Unlike golden, this keeps blank lines and insists on a final line feed: a file without one
    // gives a marker line that fails the comparison and says why. Only that last feed is cut off,
    // so ten lines give ten entries.
    static QStringList fileLines(const QString& path) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) return {};
        const QString text = QString::fromUtf8(f.readAll());
        if (!text.endsWith('\n')) return {"(no line feed at the end)"};
        return text.chopped(1).split('\n');
    }

    // Points into the companions of the graph window and is fetched again whenever setUp runs; it
    // must not be deleted here.
    TSeriesForm* m_series = nullptr; // the harness's
};

QTEST_MAIN(TSeriesFormTest)
#include "TSeriesForm_test.moc"
