// Data table: loading a full 4999 x 5 table from a text and a CSV file, and the
// statistics over it.
#include "datatable/data_table.h"
#include "platform/csv_reader.h"
#include "state/state.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace {

/// The two files, written once into a fresh temporary folder and removed at exit.
struct DataFiles {
    std::filesystem::path dir;
    std::string text, csv;

    DataFiles() {
        std::string pattern = (std::filesystem::temp_directory_path() / "ximo-bench-XXXXXX").string();
        dir = ::mkdtemp(pattern.data());
        text = (dir / "full.txt").string();
        csv = (dir / "full.csv").string();
        std::mt19937 rng(1);
        std::uniform_real_distribution<double> value(-1000, 1000);
        std::ofstream t(text), c(csv);
        for (int r = 0; r < ximo::maxDataRow; ++r) {
            for (int col = 0; col < ximo::maxDataColumn; ++col) {
                // Column 2 grows with the row so the regression has a line to find.
                const double v = col == 1 ? 3.0 * r + value(rng) / 100 : value(rng);
                t << ' ' << v;
                c << (col ? "," : "") << v;
            }
            t << '\n';
            c << '\n';
        }
    }
    ~DataFiles() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

const DataFiles& files() {
    static const DataFiles f;
    return f;
}

void loadOrFail(benchmark::State& st, ximo::DataTable& table, const std::string& path) {
    if (!table.loadFile(path).ok) st.SkipWithError("the benchmark file did not load");
}

void BM_LoadTextFile(benchmark::State& st) {
    ximo::State s;
    ximo::CsvReader csv;
    for (auto _ : st) {
        ximo::DataTable table(s, csv);
        loadOrFail(st, table, files().text);
        benchmark::DoNotOptimize(table.LASTROW);
    }
}
BENCHMARK(BM_LoadTextFile)->Unit(benchmark::kMillisecond);

void BM_LoadCsvFile(benchmark::State& st) {
    ximo::State s;
    ximo::CsvReader csv;
    for (auto _ : st) {
        ximo::DataTable table(s, csv);
        loadOrFail(st, table, files().csv);
        benchmark::DoNotOptimize(table.LASTROW);
    }
}
BENCHMARK(BM_LoadCsvFile)->Unit(benchmark::kMillisecond);

void BM_Descriptive(benchmark::State& st, const std::string& path) {
    ximo::State s;
    ximo::CsvReader csv;
    ximo::DataTable table(s, csv);
    loadOrFail(st, table, path);
    for (auto _ : st) {
        table.Descriptive1Click();
        benchmark::DoNotOptimize(table.statGrid);
    }
}
BENCHMARK_CAPTURE(BM_Descriptive, text, files().text)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Descriptive, csv, files().csv)->Unit(benchmark::kMillisecond);

void BM_Regress(benchmark::State& st, const std::string& path) {
    ximo::State s;
    ximo::CsvReader csv;
    ximo::DataTable table(s, csv);
    loadOrFail(st, table, path);
    for (auto _ : st) {
        table.memo.clear();
        table.REGRESS(1, 2);
        benchmark::DoNotOptimize(table.memo);
    }
}
BENCHMARK_CAPTURE(BM_Regress, text, files().text)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Regress, csv, files().csv)->Unit(benchmark::kMillisecond);

} // namespace
