// The soak driver: every window of the program on Qt's offscreen platform, driven by random
// but valid input for a time budget: menu commands, buttons, keys and text in fields and
// the data grid, clicks and drags on the plot, sliders, windows shown and closed, files
// saved and opened in a scratch folder. Every question is answered at random too. The seed
// is printed first, so a failure replays: ximo_soak SECONDS [SEED [HANG_SECONDS]]. A watchdog
// thread prints the main thread's stack when the event loop stops for 5 seconds (a stall) and
// ends the run as hung when it stops for HANG_SECONDS (5 unless given). Built with the
// sanitizers, any report ends the run with its own exit code.
#include "codecs/csv_reader.h"
#include "settings/prompts.h"
#include "state/state.h"
#include "support/recording_print_surface.h"
#include "ui/app/TMain1.h"
#include "ui/data/TDataForm.h"
#include "ui/data/TRegressDlg.h"
#include "ui/graph/TScreen1.h"
#include "ui/lists/TFuncList.h"
#include "ui/lists/TNewtList.h"
#include "ui/numeric/TAreaForm.h"
#include "ui/qt/QImageView.h"
#include "ui/series/TSeriesForm.h"
#include "ui/settings/TColorForm.h"
#include "ui/settings/TFeature1.h"
#include "ui/sliders/TSliderFm.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSlider>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <csignal>
#include <execinfo.h>
#include <pthread.h>
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

#include <atomic>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace ximo {
namespace {

using Clock = std::chrono::steady_clock;

std::mt19937_64 rng;

std::size_t below(std::size_t n) {
    return n == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, n - 1)(rng);
}
bool chance(int percent) {
    return static_cast<int>(below(100)) < percent;
}
template <class T> const T& pick(const std::vector<T>& v) {
    return v[below(v.size())];
}

// Texts a student might type: formulas good and bad, numbers, ranges, nonsense.
const std::vector<std::string> texts = {
    "x",     "sin(x)", "x^2-3", "1/x",     "tan(x)", "sqr(x)",   "a*x^2+b", "exp(-x^2)", "ln(x)", "cos(3*t)",
    "t",     "2*p",    "k",     "1/k^2",   "x^x",    "abs(x)-2", "-x^2",    "nroot(x)",  "0",     "-5",
    "5",     "0.001",  "1e300", "-1e-300", "nan",    "",         "((x",     "sin(",      "x+*2",  "999999999",
    "0.125", "3",      "10",    "-0.1",    "int(x)", "x/(x-1)",  "sqr(-1)", "asin(x)",   "1e6",   "e",
};

std::string scratch;

// Every question answered at random; files only ever inside the scratch folder.
class RandomPrompts : public Prompts {
  public:
    void message(const std::string&) override {}
    DialogResult askYesNo(const std::string&, const std::string&) override {
        return chance(50) ? DialogResult::Yes : DialogResult::No;
    }
    DialogResult askYesNoCancel(const std::string&, const std::string&) override {
        const DialogResult all[] = {DialogResult::Yes, DialogResult::No, DialogResult::Cancel};
        return all[below(3)];
    }
    DialogResult editLine(LineEntry& entry) override {
        entry.text = pick(texts);
        return ok();
    }
    DialogResult editTwoLines(TwoLineEntry& entry) override {
        entry.text1 = pick(texts);
        entry.text2 = pick(texts);
        return ok();
    }
    std::optional<std::string> openFileName(const std::string&, const std::string&) override {
        if (chance(15)) return std::nullopt;
        return file();
    }
    std::optional<std::string> saveFileName(const std::string&, const std::string&,
                                            const std::string&) override {
        if (chance(15)) return std::nullopt;
        return file();
    }
    DialogResult editAxes(AxesEntry& entry) override {
        for (auto& t : entry.texts)
            if (chance(50)) t = pick(texts);
        return ok();
    }
    DialogResult editParameters(ParamEntry& entry) override {
        for (auto& t : entry.texts)
            if (chance(30)) t = pick(texts);
        return ok();
    }
    DialogResult chooseFunction(FuncChoice& entry) override {
        entry.slot = 1 + static_cast<int>(below(5));
        return ok();
    }
    void showModal(ModalWindow&) override {}
    std::optional<std::uint32_t> chooseColor(std::uint32_t) override {
        if (chance(20)) return std::nullopt;
        return static_cast<std::uint32_t>(below(0x1000000));
    }
    DialogResult print(const std::function<void(PrintSurface&)>& printout) override {
        if (chance(50)) return DialogResult::Cancel;
        testing::RecordingPrintSurface page(4800, 6600, 100); // a page at 600 dpi
        printout(page);
        return DialogResult::Ok;
    }
    DialogResult printerSetUp() override { return DialogResult::Cancel; }
    void beep() override {}

  private:
    static DialogResult ok() { return chance(85) ? DialogResult::Ok : DialogResult::Cancel; }
    static std::string file() {
        const std::vector<std::string> names = {"a.txt", "b.csv", "c.dat", "d.png",    "e.bmp",
                                                "f.jpg", "g.xyz", "h.TXT", "list.txt", "sub/x.png"};
        return scratch + "/" + pick(names);
    }
};

std::atomic<long long> heartbeat{0};
std::atomic<long long> actions{0};
std::atomic<bool> finished{false};

// What the driver is doing, for the hang report: written by the event loop, read by the
// watchdog.
std::mutex doingLock;
std::string doing = "starting";
std::deque<std::string> earlier; // the actions before it, the latest last
void note(const QString& what) {
    const std::lock_guard lock(doingLock);
    earlier.push_back(doing);
    if (earlier.size() > 6) earlier.pop_front();
    doing = what.toStdString();
}
std::string lastNote() {
    const std::lock_guard lock(doingLock);
    return doing;
}
std::string lastNotes() {
    const std::lock_guard lock(doingLock);
    std::string all;
    for (const std::string& n : earlier)
        all += n + "; ";
    return all + doing;
}

// The main thread's stack, printed when the event loop stalls: the watchdog signals the main
// thread, which prints where it is, and waits for it to have done so before it ends a hung run.
pthread_t mainThread;
std::atomic<int> stacksPrinted{0};
extern "C" void printMainStack(int) {
#if defined(__SANITIZE_ADDRESS__)
    __sanitizer_print_stack_trace();
#else
    void* frames[64];
    backtrace_symbols_fd(frames, backtrace(frames, 64), 2);
#endif
    stacksPrinted.fetch_add(1);
}

// Asks the main thread for its stack and waits up to `seconds` for it.
void reportMainStack(double seconds) {
    const int before = stacksPrinted.load();
    pthread_kill(mainThread, SIGUSR2);
    const auto until = Clock::now() + std::chrono::milliseconds(static_cast<long long>(seconds * 1000));
    while (stacksPrinted.load() == before && Clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (stacksPrinted.load() == before) std::fprintf(stderr, "ximo_soak: the main thread did not answer\n");
    std::fflush(stderr);
}

} // namespace

// XIMO_SOAK_STALL_AFTER=N holds the event loop still at the N-th action for longer than any
// hang limit, so that a test sees the watchdog's report on a known stall. Exported under its
// own name (not in the anonymous namespace), so that the stack printed names it.
[[gnu::noinline]] void deliberateStall() {
    const auto until = Clock::now() + std::chrono::seconds(600);
    while (Clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
}

namespace {

long long now() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now().time_since_epoch()).count();
}

template <class T> std::vector<T*> visible(const QList<T*>& all) {
    std::vector<T*> out;
    for (T* w : all)
        if (w->isVisible() && w->isEnabled()) out.push_back(w);
    return out;
}

std::vector<QWidget*> windows() {
    std::vector<QWidget*> out;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && !qobject_cast<QMenu*>(w)) out.push_back(w);
    return out;
}

class Driver {
  public:
    Driver(std::vector<QWidget*> all, TMain1& main, TScreen1& screen)
        : m_all(std::move(all)), m_main(main), m_screen(screen) {}

    // One random action; nested calls (an action while a plot pumps the events) go one deep.
    void act() {
        if (m_depth > 1) return;
        ++m_depth;
        ++actions;
        if (const char* at = std::getenv("XIMO_SOAK_STALL_AFTER"); at && actions == std::atoll(at))
            deliberateStall();
        if (!m_main.isVisible() && !m_screen.isVisible()) m_main.show();
        const std::size_t kind = below(10);
        const auto started = Clock::now();
        switch (kind) {
        case 0:
        case 1:
            triggerAction();
            break;
        case 2:
        case 3:
            clickButton();
            break;
        case 4:
            typeInField();
            break;
        case 5:
            typeInGrid();
            break;
        case 6:
            dragOnPlot();
            break;
        case 7:
            moveSlider();
            break;
        case 8:
            pressKeys();
            break;
        default:
            showOrClose();
            break;
        }
        const std::size_t group = kind < 2 ? 0 : kind < 4 ? 1 : kind - 2;
        m_spent[group] += Clock::now() - started;
        ++m_count[group];
        --m_depth;
    }

    /// How many actions of each kind ran and the seconds they took, nested ones included.
    void report() const {
        const char* names[] = {"menu", "button", "field", "grid", "plot", "slider", "keys", "window"};
        for (std::size_t k = 0; k < std::size(names); ++k)
            std::printf("ximo_soak:   %-6s %6lld actions %8.1f s\n", names[k], m_count[k],
                        std::chrono::duration<double>(m_spent[k]).count());
    }

  private:
    QWidget* someWindow() {
        const auto w = windows();
        return w.empty() ? nullptr : pick(w);
    }
    void triggerAction() {
        QWidget* w = someWindow();
        if (!w) return;
        std::vector<QAction*> usable;
        for (QAction* a : w->findChildren<QAction*>())
            if (a->isEnabled() && a->menu() == nullptr && !a->isSeparator() && !a->text().isEmpty())
                usable.push_back(a);
        if (usable.empty()) return;
        QAction* a = pick(usable);
        note(w->objectName() + ": menu " + a->text());
        a->trigger();
    }
    void clickButton() {
        QWidget* w = someWindow();
        if (!w) return;
        const auto buttons = visible(w->findChildren<QAbstractButton*>());
        if (buttons.empty()) return;
        QAbstractButton* button = pick(buttons);
        // A button with a menu opens it as a popup with an event loop of its own: one of its
        // commands is chosen instead.
        if (auto* tool = qobject_cast<QToolButton*>(button); tool && tool->menu()) {
            std::vector<QAction*> items;
            for (QAction* a : tool->menu()->actions())
                if (a->isEnabled() && !a->isSeparator() && a->menu() == nullptr) items.push_back(a);
            if (items.empty()) return;
            QAction* a = pick(items);
            note(w->objectName() + ": button menu " + a->text());
            a->trigger();
            return;
        }
        note(w->objectName() + ": button " + button->objectName() + " " + button->text());
        QTest::mouseClick(button, Qt::LeftButton);
    }
    void typeInField() {
        QWidget* w = someWindow();
        if (!w) return;
        const auto fields = visible(w->findChildren<QLineEdit*>());
        if (fields.empty()) return;
        QLineEdit* field = pick(fields);
        if (chance(50)) field->clear();
        const QString text = QString::fromStdString(pick(texts));
        note(w->objectName() + ": field " + field->objectName() + " " + text);
        QTest::keyClicks(field, text);
        if (chance(60)) QTest::keyClick(field, chance(80) ? Qt::Key_Return : Qt::Key_Tab);
    }
    void typeInGrid() {
        QWidget* w = someWindow();
        if (!w) return;
        const auto grids = visible(w->findChildren<QTableView*>());
        if (grids.empty()) return;
        QTableView* grid = pick(grids);
        QAbstractItemModel* model = grid->model();
        if (!model || model->rowCount() == 0 || model->columnCount() == 0) return;
        const int row = static_cast<int>(below(std::min(model->rowCount(), 60)));
        const int col = static_cast<int>(below(static_cast<std::size_t>(model->columnCount())));
        grid->setCurrentIndex(model->index(row, col));
        const std::string text = pick(texts);
        note(w->objectName() + ": grid " + QString::number(row) + "," + QString::number(col) + " " +
             QString::fromStdString(text));
        if (text.empty()) {
            QTest::keyClick(grid, Qt::Key_Delete);
            return;
        }
        QTest::keyClicks(grid, QString::fromStdString(text));
        const Qt::Key ends[] = {Qt::Key_Return, Qt::Key_Down, Qt::Key_Tab, Qt::Key_Escape, Qt::Key_Up};
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : grid, ends[below(5)]);
    }
    void dragOnPlot() {
        if (!m_screen.isVisible()) return;
        QWidget* plot = m_screen.findChild<QImageView*>("Image1");
        if (!plot || plot->width() < 2 || plot->height() < 2) return;
        auto point = [&] {
            return QPoint(static_cast<int>(below(static_cast<std::size_t>(plot->width()))),
                          static_cast<int>(below(static_cast<std::size_t>(plot->height()))));
        };
        const Qt::MouseButton button = chance(80) ? Qt::LeftButton : Qt::RightButton;
        const QPoint from = point();
        note("plot drag");
        QTest::mousePress(plot, button, {}, from);
        for (int i = 0, n = static_cast<int>(below(5)); i < n; ++i)
            QTest::mouseMove(plot, point());
        QTest::mouseRelease(plot, button, {}, chance(70) ? point() : from);
    }
    void moveSlider() {
        QWidget* w = someWindow();
        if (!w) return;
        const auto sliders = visible(w->findChildren<QSlider*>());
        if (sliders.empty()) return;
        QSlider* s = pick(sliders);
        note(w->objectName() + ": slider " + s->objectName());
        s->setValue(s->minimum() +
                    static_cast<int>(below(static_cast<std::size_t>(s->maximum() - s->minimum() + 1))));
    }
    void pressKeys() {
        QWidget* w = QApplication::focusWidget();
        if (!w) w = someWindow();
        if (!w) return;
        note(w->objectName() + ": keys");
        const Qt::Key keys[] = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up,   Qt::Key_Down, Qt::Key_Return,
                                Qt::Key_Tab,  Qt::Key_F2,    Qt::Key_1,    Qt::Key_X,    Qt::Key_Delete,
                                Qt::Key_Home, Qt::Key_End,   Qt::Key_Plus, Qt::Key_Minus};
        for (int i = 0, n = 1 + static_cast<int>(below(4)); i < n; ++i)
            QTest::keyClick(w, keys[below(std::size(keys))]);
    }
    void showOrClose() {
        QWidget* w = m_all[below(m_all.size())];
        note(w->objectName() + (w->isVisible() ? ": close" : ": show"));
        if (w->isVisible() && chance(60))
            w->close();
        else
            w->show();
    }

    std::vector<QWidget*> m_all;
    TMain1& m_main;
    TScreen1& m_screen;
    int m_depth = 0;
    Clock::duration m_spent[8]{};
    long long m_count[8]{};
};

} // namespace
} // namespace ximo

int main(int argc, char** argv) {
    using namespace ximo;
    const double seconds = argc > 1 ? std::atof(argv[1]) : 60;
    const unsigned long long seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : std::random_device{}();
    // A stall of the event loop over 5 s is reported with the main thread's stack; the run
    // fails as hung once a stall reaches HANG_SECONDS (5 unless given).
    const double hangSeconds = argc > 3 ? std::atof(argv[3]) : 5;
    std::printf("ximo_soak: seed %llu, %g seconds\n", seed, seconds);
    std::fflush(stdout);
    rng.seed(seed);

    // Everything the program may write goes into the scratch folder: its state and settings
    // folders, the temporary folder, the working folder; no program is found to start.
    scratch = (std::filesystem::temp_directory_path() / ("ximo-soak-" + std::to_string(seed))).string();
    std::filesystem::remove_all(scratch);
    std::filesystem::create_directories(scratch + "/sub");
    std::filesystem::create_directories(scratch + "/bin");
    for (const char* name : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "TMPDIR"})
        setenv(name, scratch.c_str(), 1);
    setenv("PATH", (scratch + "/bin").c_str(), 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    std::filesystem::current_path(scratch);

    // The offscreen platform's notes on what it cannot do would fill the log.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type == QtDebugMsg || type == QtInfoMsg || text.startsWith("This plugin does not support"))
            return;
        std::fprintf(stderr, "%s (in %s)\n", qPrintable(text), lastNotes().c_str());
        if (std::getenv("XIMO_SOAK_STACKS") != nullptr) printMainStack(0);
    });
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    app.setQuitOnLastWindowClosed(false);

    State state;
    RandomPrompts prompts;
    TMain1 main(state, prompts);
    TScreen1 screen(state, prompts);
    TAreaForm areaForm(state);
    TSeriesForm seriesForm(state, prompts, &screen);
    TSliderFm sliderFm(state, screen);
    TFuncList funcList(state, prompts, &screen);
    TColorForm colorForm(state, prompts, screen);
    TNewtList newtList(state, prompts, &screen);
    CsvReader csv;
    DataTable table(state, csv);
    TDataForm dataForm(table, prompts);
    TRegressDlg regressDlg(table);
    TFeature1 feature1(state, [&table] { return table.LASTCOL; });
    dataForm.setRegressDlg(&regressDlg);
    main.setScreen(&screen);
    screen.setMainWindow(&main);
    screen.setCompanions({.funcList = &funcList,
                          .newtList = &newtList,
                          .areaForm = &areaForm,
                          .seriesForm = &seriesForm,
                          .sliderFm = &sliderFm,
                          .colorForm = &colorForm,
                          .dataForm = &dataForm,
                          .feature1 = &feature1});
    main.placePanels();
    main.show();

    Driver driver({&main, &screen, &areaForm, &seriesForm, &sliderFm, &funcList, &colorForm, &newtList,
                   &dataForm, &regressDlg, &feature1},
                  main, screen);

    // The heartbeat beats whenever the event loop runs, also inside a plot's own pumping.
    heartbeat = now();
    const auto end = Clock::now() + std::chrono::milliseconds(static_cast<long long>(seconds * 1000));
    QTimer beat;
    long long longestGap = 0;
    std::string longestDoing;
    QObject::connect(&beat, &QTimer::timeout, [&] {
        const long long t = now();
        if (t - heartbeat > longestGap) {
            longestGap = t - heartbeat;
            longestDoing = lastNote();
        }
        heartbeat = t;
        // A popup menu opened some other way (a key on a menu button) is dismissed, as a
        // user presses Escape; past the time budget, a plot still drawing is stopped.
        if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
        if (Clock::now() >= end) {
            state.DRAWING = false;
            app.quit();
        }
    });
    beat.start(50);
    mainThread = pthread_self();
    std::signal(SIGUSR2, printMainStack);
    std::thread watchdog([hangSeconds] {
        long long reported = 0; // the heartbeat of the stall last reported
        while (!finished) {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            const long long beat = heartbeat, stalled = now() - beat;
            if (finished || stalled <= 5000) continue;
            if (beat != reported) {
                reported = beat;
                std::fprintf(stderr, "ximo_soak: STALL: no event for 5 s after %lld actions, in %s; where:\n",
                             actions.load(), lastNote().c_str());
                std::fflush(stderr);
                // The hang may be due at once: the stack is waited for first.
                reportMainStack(10);
            }
            if (stalled >= hangSeconds * 1000) {
                std::fprintf(stderr, "ximo_soak: HANG: no event for %g s after %lld actions, in %s\n",
                             hangSeconds, actions.load(), lastNote().c_str());
                std::fflush(stderr);
                std::_Exit(3);
            }
        }
    });

    // Two timers: a timer is not run again while its own action runs, so the second one
    // acts while the first one's action (a plot drawn slowly, say) lets the events run, as
    // a user clicks while a curve is drawn.
    auto act = [&] {
        if (Clock::now() >= end) {
            state.DRAWING = false; // a plot still being drawn stops as at "Stop"
            app.quit();
            return;
        }
        driver.act();
    };
    QTimer step, nestedStep;
    QObject::connect(&step, &QTimer::timeout, act);
    QObject::connect(&nestedStep, &QTimer::timeout, act);
    step.start(0);
    nestedStep.start(20);
    app.exec();
    finished = true;
    watchdog.join();
    for (QWidget* w : QApplication::topLevelWidgets())
        w->hide();
    std::filesystem::current_path("/");
    std::filesystem::remove_all(scratch);
    driver.report();
    std::printf("ximo_soak: longest wait for the event loop %lld ms, in %s\n", longestGap,
                longestDoing.c_str());
    std::printf("ximo_soak: %lld actions, 0 crashes, 0 hangs\n", actions.load());
    return 0;
}
