// The window tests' watchdog and dialog driver when the whole process stands still for longer
// than the watchdog's interval, as on a machine busy with other suites: the driver still
// answers the dialog it was given before the watchdog closes it.
#include "support/modal_driver.h"
#include "support/window_test.h"

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <thread>

using namespace ximo;

namespace {

// Longer than the watchdog's interval (50 ms, stretched by XIMO_TEST_TIME_SCALE).
std::chrono::milliseconds stall() {
    bool ok = false;
    const int scale = qEnvironmentVariableIntValue("XIMO_TEST_TIME_SCALE", &ok);
    return std::chrono::milliseconds(80 * (ok && scale > 1 ? scale : 1));
}

} // namespace

class TModalWatchdogTest : public testing::WindowTest {
    Q_OBJECT
  private slots:
    void theDriverAnswersADialogShownJustBeforeAStall() {
        // Where the watchdog's tick falls against the driver's differs from one round to the
        // next: several rounds meet the order in which the watchdog comes first.
        for (int round = 0; round < 12; ++round) {
            QDialog dialog;
            dialog.setWindowTitle("Asked");
            testing::ModalDriver drive([](QWidget* w) { static_cast<QDialog*>(w)->accept(); });
            QTimer::singleShot(0, &dialog, [] { std::this_thread::sleep_for(stall()); });
            QCOMPARE(dialog.exec(), int(QDialog::Accepted));
            QCOMPARE(drive.answered, std::size_t(1));
        }
    }
};

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    TModalWatchdogTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "TModalWatchdog_test.moc"
