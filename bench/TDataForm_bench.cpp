// The data window: opening a full 4999 x 5 file into it through File > Open (the model
// reset and the first paint of the window), on the offscreen platform.
#include "bench_data_files.h"
#include "codecs/csv_reader.h"
#include "settings/prompts.h"
#include "state/state.h"
#include "ui/data/TDataForm.h"

#include "offscreen_app.h"

#include <QApplication>
#include <QPixmap>

#include <benchmark/benchmark.h>

#include <optional>
#include <string>

namespace {

// Widgets and pixmaps need a QApplication to exist first, so the benchmark body calls this before
// it builds the form.
QApplication& application() {
    return ximo::bench::offscreenApplication();
}

/// Answers Open: "No" to the save prompt of the table already open, then the file.
class OpenPrompts : public ximo::Prompts {
  public:
    explicit OpenPrompts(std::string path) : m_path(std::move(path)) {}
    // Messages are counted instead of shown; after the timed loop any count above zero is treated
    // as a failed open.
    void message(const std::string&) override { ++messages; }
    ximo::DialogResult askYesNo(const std::string&, const std::string&) override {
        return ximo::DialogResult::No;
    }
    ximo::DialogResult askYesNoCancel(const std::string&, const std::string&) override {
        return ximo::DialogResult::No;
    }
    ximo::DialogResult editLine(ximo::LineEntry&) override { return ximo::DialogResult::Cancel; }
    ximo::DialogResult editTwoLines(ximo::TwoLineEntry&) override { return ximo::DialogResult::Cancel; }
    // Each call gives the same path, so every iteration reopens the same file.
    std::optional<std::string> openFileName(const std::string&, const std::string&) override {
        return m_path;
    }
    std::optional<std::string> saveFileName(const std::string&, const std::string&,
                                            const std::string&) override {
        return std::nullopt;
    }
    ximo::DialogResult editAxes(ximo::AxesEntry&) override { return ximo::DialogResult::Cancel; }
    ximo::DialogResult editParameters(ximo::ParamEntry&) override { return ximo::DialogResult::Cancel; }
    ximo::DialogResult chooseFunction(ximo::FuncChoice&) override { return ximo::DialogResult::Cancel; }
    std::optional<std::uint32_t> chooseColor(std::uint32_t) override { return std::nullopt; }
    ximo::DialogResult print(const std::function<void(ximo::PrintSurface&)>&) override {
        return ximo::DialogResult::Cancel;
    }
    ximo::DialogResult printerSetUp() override { return ximo::DialogResult::Cancel; }
    void showModal(ximo::ModalWindow&) override {}
    void beep() override {}
    int messages = 0;

  private:
    std::string m_path;
};

void BM_OpenIntoDataWindow(benchmark::State& st, const std::string& path) {
    application();
    // Locals are destroyed in reverse order, so the form goes before the table and the prompts it
    // was given.
    ximo::State s;
    ximo::CsvReader csv;
    ximo::DataTable table(s, csv);
    OpenPrompts prompts(path);
    ximo::TDataForm form(table, prompts);
    // Showing the window and draining its events here keeps the first display of the empty form
    // out of the timing.
    form.show();
    QApplication::processEvents();
    for (auto _ : st) {
        form.Open1Click();
        // grab() renders the widget at once, so the painting is timed with the open instead of
        // waiting for the event loop.
        QPixmap picture = form.grab();
        benchmark::DoNotOptimize(picture);
    }
    // The message count covers all iterations, the row check only the state after the last one.
    if (prompts.messages > 0 || table.LASTROW != ximo::maxDataRow) st.SkipWithError("the file did not open");
}
// The macro puts its argument inside a lambda, so dataFiles() is called when the benchmark runs,
// ahead of the timed loop.
BENCHMARK_CAPTURE(BM_OpenIntoDataWindow, text, ximo::bench::dataFiles().text)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenIntoDataWindow, csv, ximo::bench::dataFiles().csv)->Unit(benchmark::kMillisecond);

} // namespace
