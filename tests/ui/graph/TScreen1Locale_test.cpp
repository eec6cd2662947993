// The graph window under a German locale: tick numbers, the pointer readout and a saved value
// list keep the decimal point. The test process takes de_DE.UTF-8 from its environment before
// the application object exists, as a German desktop hands it to Ximo; it fails, never skips,
// when that locale is not installed (scripts/install-deps generates it).
#include "plot/ticks.h"
#include "support/graph_window_harness.h"
#include "support/recording_canvas.h"
#include "ui/lists/TFuncList.h"
#include "ui/qt/QImageView.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <clocale>
#include <cstdio>

using namespace ximo;

class TScreen1LocaleTest : public testing::GraphWindowTest<> {
    Q_OBJECT
  private slots:
    void initTestCase() {
        // The locale must really be in force, or the test would prove nothing.
        const QString numeric = QString::fromLatin1(std::setlocale(LC_NUMERIC, nullptr));
        QVERIFY2(
            numeric.startsWith("de_DE"),
            qPrintable("LC_NUMERIC is '" + numeric + "': run scripts/install-deps to generate de_DE.UTF-8"));
        char buf[16];
        std::snprintf(buf, sizeof buf, "%.1f", 0.5);
        QCOMPARE(QString(buf), QString("0,5"));
    }
    void tickNumbersKeepThePoint() {
        m_w->choose('1');
        struct Window {
            double min, max;
            std::vector<std::string> x, y;
        };
        const Window windows[] = {
            {-5,
             5,
             {"-5.00", "-3.00", "-1.00", " 1.00", " 3.00", " 5.00"},
             {"-5.0", "-3.0", "-1.0", " 1.0", " 3.0", " 5.0"}},
            {0,
             1,
             {"0.000", "0.200", "0.400", "0.600", "0.800", "1.000"},
             {"0.00", "0.20", "0.40", "0.60", "0.80", "1.00"}},
        };
        for (const Window& w : windows) {
            m_w->state.MINX = m_w->state.MINY = w.min;
            m_w->state.MAXX = m_w->state.MAXY = w.max;
            // The numbers the window's repaint writes, read from a recording of the same routine.
            testing::RecordingCanvas recorded;
            PTICK(m_w->state, recorded);
            std::vector<std::string> numbers;
            for (const std::string& t : recorded.texts())
                if (t.find_first_not_of(' ') != std::string::npos) numbers.push_back(t);
            std::vector<std::string> expected = w.x;
            expected.insert(expected.end(), w.y.begin(), w.y.end());
            QCOMPARE(numbers, expected);

            // And the window's own picture is the one it paints in the "C" locale.
            m_w->screen().Screen1Paint();
            const QImage german = m_w->screen().windowCanvas().image();
            const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
            std::setlocale(LC_NUMERIC, "C");
            m_w->screen().Screen1Paint();
            const QImage plain = m_w->screen().windowCanvas().image();
            std::setlocale(LC_NUMERIC, saved.c_str());
            QVERIFY(german == plain);
        }
    }

    void readoutKeepsThePoint() {
        m_w->choose('2');
        // With this window, pixel (0, 0) of the plot is the world origin.
        m_w->putOriginTopLeft();
        m_w->moveOverPlot(0, 0);
        QCOMPARE(m_w->screen().statusText(), QString(" r=0.0000 , theta=4.7124"));
    }

    void savedValueListKeepsThePoint() {
        QTemporaryDir dir;
        const QString path = dir.filePath("values.txt");
        m_w->choose('1');
        m_w->enterFunction("x/4");
        m_w->draw();
        m_w->screen().menuItem("ListFunctionvalues1")->trigger();
        m_w->prompts.files.push_back(path.toStdString());
        m_w->companions().funcList.Save1Click();
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = f.readAll().split('\n');
        QVERIFY(lines.size() > 50);
        QCOMPARE(lines.front(), QByteArray("    -5.000      -1.2500"));
        QCOMPARE(lines[lines.size() - 2], QByteArray("     5.000       1.2500"));
        for (const QByteArray& line : lines)
            QVERIFY2(!line.contains(','), line.constData());
        m_w->companions().funcList.hide();
    }
};

int main(int argc, char** argv) {
    // Set before the application object exists: Qt then sets the C library's locale from it.
    qputenv("LC_ALL", "de_DE.UTF-8");
    QApplication app(argc, argv);
    TScreen1LocaleTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "TScreen1Locale_test.moc"
