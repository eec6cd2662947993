// The data window's recovery copy: a table typed into the grid survives the program being
// killed (SIGKILL), comes back at the next start cell by cell, and its copy goes after a
// save and after a clean exit. The killed program is this test binary run as a child.
#include "codecs/csv_reader.h"
#include "datatable/table_recovery.h"
#include "state/state.h"
#include "support/scripted_prompts.h"
#include "support/window_test.h"
#include "ui/data/TDataForm.h"
#include "ui/qt/QDataTableModel.h"
#include "ui/qt/QRecoveryKeeper.h"

#include <QApplication>
#include <QLineEdit>
#include <QProcess>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>

using namespace ximo;

namespace {

constexpr int typedRows = 40;
constexpr char childVariable[] = "XIMO_TEST_RECOVERY_CHILD";

// What the student types in row r: a number, and a formula in the second column.
std::string firstColumn(int r) {
    return std::to_string(r * 3 - 50);
}
std::string secondColumn(int r) {
    return "sqr(" + std::to_string(r) + ")/7";
}

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The form, table and prompts of one run of the program.
struct DataWindow {
    State state;
    CsvReader csv;
    DataTable table{state, csv};
    testing::ScriptedPrompts prompts;
    TDataForm form{table, prompts};

    bool type(std::int32_t c, std::int32_t r, const std::string& text) {
        QTableView* grid = form.DataGrid;
        grid->setCurrentIndex(form.gridModel().cellIndex(c, r));
        QTest::keyClicks(grid, QString::fromStdString(text.substr(0, 1)));
        QLineEdit* editor = nullptr;
        for (QLineEdit* e : grid->viewport()->findChildren<QLineEdit*>())
            if (e->isVisible()) editor = e;
        if (editor == nullptr) return false;
        QTest::keyClicks(editor, QString::fromStdString(text.substr(1)));
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();
        return true;
    }
};

// The child: types the table, waits for its copy to be on the disk, says so and waits to
// be killed.
int typeAndWaitToBeKilled() {
    DataWindow w;
    w.form.show();
    if (!QTest::qWaitForWindowExposed(&w.form)) return 2;
    RecoveryCopy copy(recoveryFolder(), "table");
    QRecoveryKeeper keeper(
        copy, [&w] { return unsavedTableText(w.table); }, 50);
    for (int r = 1; r <= typedRows; ++r)
        if (!w.type(1, r, firstColumn(r)) || !w.type(2, r, secondColumn(r))) return 3;
    const std::string expected = unsavedTableText(w.table).value_or("");
    for (int waited = 0; readAll(copy.path()) != expected; waited += 20) {
        if (waited > 60000) return 4;
        QTest::qWait(20);
    }
    std::cout << "typed" << std::endl;
    for (;;)
        QTest::qWait(1000);
}

} // namespace

class TTableRecoveryTest : public testing::WindowTest {
    Q_OBJECT
  private slots:
    void aKilledProgramsTableComesBackCellByCell() {
        QTemporaryDir home;
        QVERIFY(home.isValid());
        qputenv("XDG_DATA_HOME", home.path().toLocal8Bit());

        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(childVariable, "1");
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(child.waitForStarted());
        while (!child.readAllStandardOutput().contains("typed"))
            QVERIFY2(child.waitForReadyRead(120000) || child.bytesAvailable() > 0,
                     qPrintable("the child did not finish typing: exit " + QString::number(child.exitCode()) +
                                " " + child.readAllStandardError()));
        ::kill(static_cast<pid_t>(child.processId()), SIGKILL);
        QVERIFY(child.waitForFinished());
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);

        // The next start, as the program starts: the offer, Yes, the window with the table.
        DataWindow next;
        next.prompts.answers.push_back(DialogResult::Yes);
        RecoveryCopy copy(recoveryFolder(), "table");
        const auto recovered = offerTableRecovery(copy, next.prompts);
        QVERIFY(recovered);
        next.form.recover(*recovered);
        QVERIFY(QTest::qWaitForWindowExposed(&next.form));
        QCOMPARE(next.prompts.questions.size(), std::size_t(1));
        QVERIFY(
            QString::fromStdString(next.prompts.questions[0]).startsWith("Recover the unsaved table from "));

        // Every cell as the same typing gives it in a table that was never killed.
        State state;
        CsvReader csv;
        DataTable expected(state, csv);
        expected.DataGridEnter();
        for (int r = 1; r <= typedRows; ++r)
            for (const auto& [c, text] : {std::pair{1, firstColumn(r)}, std::pair{2, secondColumn(r)}}) {
                expected.DataGridGetEditText(c, r);
                expected.DataGridSetEditText(c, r, text);
                expected.DataGridValidateEntry(c, r);
            }
        QCOMPARE(next.table.LASTROW, typedRows);
        QCOMPARE(next.table.LASTCOL, 2);
        for (int r = 0; r <= typedRows; ++r)
            for (int c = 0; c <= 2; ++c) {
                QCOMPARE(next.table.cell(c, r), expected.cell(c, r));
                if (r > 0 && c > 0)
                    QCOMPARE(next.form.gridModel().cellIndex(c, r).data().toString().toStdString(),
                             expected.cell(c, r));
            }
        QVERIFY(!next.table.FILEISSAVED);
        QVERIFY2(copy.leftBehind().empty(), "the copy offered is gone");

        // The recovered table is kept again until it is saved.
        QRecoveryKeeper keeper(
            copy, [&next] { return unsavedTableText(next.table); }, 60000);
        keeper.keep();
        QVERIFY(std::filesystem::exists(copy.path()));
        next.prompts.files.push_back((home.path() + "/saved.txt").toStdString());
        QVERIFY(next.table.SaveAs1Click(next.prompts));
        keeper.keep();
        QVERIFY2(!std::filesystem::exists(copy.path()), "a save removes the copy");

        next.table.DataGridGetEditText(1, 1);
        next.table.DataGridSetEditText(1, 1, "5");
        next.table.DataGridValidateEntry(1, 1);
        keeper.keep();
        QVERIFY(std::filesystem::exists(copy.path()));
        keeper.finish();
        QVERIFY2(!std::filesystem::exists(copy.path()), "a clean exit removes the copy");
        next.form.hide();
        QCOMPARE(next.prompts.unexpected, 0);
    }

    void anEarlierVersionsCopyIsFoundInItsFolder() {
        QTemporaryDir home;
        QVERIFY(home.isValid());
        qputenv("XDG_DATA_HOME", home.path().toLocal8Bit());
        const std::string data = home.path().toStdString();
        // Earlier versions kept their copies in "Ximo/Ximo", named by the process id alone:
        // here one of an earlier program that had this very id.
        const std::string older =
            data + "/Ximo/Ximo/table-" + std::to_string(QCoreApplication::applicationPid()) + ".recovery";
        std::filesystem::create_directories(data + "/Ximo/Ximo");
        DataWindow earlier;
        earlier.table.DataGridEnter();
        earlier.table.DataGridGetEditText(1, 1);
        earlier.table.DataGridSetEditText(1, 1, "42");
        earlier.table.DataGridValidateEntry(1, 1);
        std::ofstream(older, std::ios::binary) << unsavedTableText(earlier.table).value_or("");

        DataWindow next;
        next.prompts.answers.push_back(DialogResult::Yes);
        RecoveryCopy copy(recoveryFolder(), "table", {olderRecoveryFolder()});
        QCOMPARE(copy.path().rfind(data + "/ximo/table-", 0), std::size_t(0));
        const auto recovered = offerTableRecovery(copy, next.prompts);
        QVERIFY(recovered);
        next.form.recover(*recovered);
        QVERIFY(!earlier.table.cell(1, 1).empty());
        QVERIFY(next.table.grid() == earlier.table.grid());
        QVERIFY(!std::filesystem::exists(older));
        next.form.hide();
        QCOMPARE(next.prompts.unexpected, 0);
    }
};

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (qEnvironmentVariableIsSet(childVariable)) return typeAndWaitToBeKilled();
    TTableRecoveryTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "TTableRecovery_test.moc"
