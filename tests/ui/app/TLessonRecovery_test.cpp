// The open lesson's recovery copy: pages added in the windows survive the program being
// killed (SIGKILL), come back at the next start page by page with their curves, and the copy
// goes after a save and after a clean exit. The killed program is this test binary run as a
// child.
#include "codecs/csv_reader.h"
#include "codecs/toml_lesson.h"
#include "datatable/data_table.h"
#include "lesson/lesson_session.h"
#include "support/graph_window_harness.h"
#include "ui/app/LessonCommands.h"
#include "ui/qt/QRecoveryKeeper.h"

#include <QApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>

using namespace ximo;

namespace {

constexpr char childVariable[] = "XIMO_TEST_LESSON_RECOVERY_CHILD";

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The windows of one run of the program with the lesson commands on them.
struct LessonWindows {
    testing::GraphWindowHarness<> w;
    CsvReader csv;
    DataTable table{w.state, csv};
    LessonCommands lessons{w.state, w.prompts, w.main(), w.screen(), nullptr, &table};
    LessonWindows() { lessons.addMenu(w.screen().menuBar()); }
};

// The child: draws three graphs, adds each as a page, writes the lesson it made beside the
// state folder, waits for its copy to be on the disk, says so and waits to be killed.
int addPagesAndWaitToBeKilled(const std::string& expectedPath) {
    LessonWindows l;
    RecoveryCopy copy(recoveryFolder(), "lesson");
    QRecoveryKeeper keeper(
        copy, [&l] { return unsavedLessonText(l.lessons.session()); }, 50);
    l.w.choose('1');
    l.w.enterFunction("x^2");
    l.w.draw();
    l.w.enterFunction("sin(x)");
    l.w.state.DCOLOR = colors::red;
    l.w.draw();
    l.lessons.AddPage1Click();
    l.w.choose('2');
    l.w.enterFunction("3*cos(2*t)");
    l.w.draw();
    l.lessons.AddPage1Click();
    l.w.choose('5');
    l.w.enterFunction("x^2");
    l.w.draw();
    l.lessons.AddPage1Click();
    if (l.lessons.session().lesson().pages.size() != 3) return 3;
    std::ofstream(expectedPath, std::ios::binary) << writeLesson(l.lessons.session().lesson());
    const std::string expected = unsavedLessonText(l.lessons.session()).value_or("");
    for (int waited = 0; readAll(copy.path()) != expected; waited += 20) {
        if (waited > 60000) return 4;
        QTest::qWait(20);
    }
    std::cout << "added" << std::endl;
    for (;;)
        QTest::qWait(1000);
}

} // namespace

class TLessonRecoveryTest : public testing::WindowTest {
    Q_OBJECT
  private slots:
    void aKilledProgramsLessonComesBackPageByPage() {
        QTemporaryDir home;
        QVERIFY(home.isValid());
        // The recovery copies and the recent lessons go to folders of the test's own.
        qputenv("XDG_DATA_HOME", home.path().toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toLocal8Bit());
        const std::string expectedPath = (home.path() + "/expected.ximo").toStdString();

        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(childVariable, QString::fromStdString(expectedPath));
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(child.waitForStarted());
        while (!child.readAllStandardOutput().contains("added"))
            QVERIFY2(child.waitForReadyRead(120000) || child.bytesAvailable() > 0,
                     qPrintable("the child did not add its pages: exit " + QString::number(child.exitCode()) +
                                " " + child.readAllStandardError()));
        ::kill(static_cast<pid_t>(child.processId()), SIGKILL);
        QVERIFY(child.waitForFinished());
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);

        // The next start, as the program starts: the offer, Yes, the lesson's last page shown.
        auto next = std::make_unique<LessonWindows>();
        next->w.prompts.answers.push_back(DialogResult::Yes);
        RecoveryCopy copy(recoveryFolder(), "lesson");
        const auto recovered = offerLessonRecovery(copy, next->w.prompts);
        QVERIFY(recovered);
        next->lessons.recover(*recovered);
        QCOMPARE(next->w.prompts.questions.size(), std::size_t(1));
        QVERIFY(QString::fromStdString(next->w.prompts.questions[0])
                    .startsWith("Recover the unsaved lesson from "));
        QVERIFY2(copy.leftBehind().empty(), "the copy offered is gone");

        // Every page as the killed program had it, its curves with it.
        const LessonSession& session = next->lessons.session();
        QCOMPARE(writeLesson(session.lesson()), readAll(expectedPath));
        QVERIFY(session.lesson().pages[0].curves);
        QCOMPARE(session.lesson().pages[0].curves->entries.size(), std::size_t(2));
        QVERIFY(session.modified());
        QVERIFY(next->w.screen().isVisible());
        QVERIFY(next->w.screen().windowTitle().endsWith("page 3 of 3"));
        QCOMPARE(next->w.state.CHOICE, '5');

        // The recovered lesson is kept again until it is saved.
        QRecoveryKeeper keeper(
            copy, [&session] { return unsavedLessonText(session); }, 60000);
        keeper.keep();
        QVERIFY(std::filesystem::exists(copy.path()));
        next->w.prompts.files.push_back((home.path() + "/saved.ximo").toStdString());
        next->lessons.SaveLesson1Click();
        keeper.keep();
        QVERIFY2(!std::filesystem::exists(copy.path()), "a save removes the copy");

        next->lessons.AddPage1Click();
        keeper.keep();
        QVERIFY(std::filesystem::exists(copy.path()));
        keeper.finish();
        QVERIFY2(!std::filesystem::exists(copy.path()), "a clean exit removes the copy");
        QCOMPARE(next->w.prompts.unexpected, 0);
    }
};

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName("XimoTest");
    QCoreApplication::setApplicationName("TLessonRecovery");
    if (qEnvironmentVariableIsSet(childVariable))
        return addPagesAndWaitToBeKilled(qEnvironmentVariable(childVariable).toStdString());
    TLessonRecoveryTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "TLessonRecovery_test.moc"
