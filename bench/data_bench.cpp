// Data table: loading a full 4999 x 5 table from a text and a CSV file, and the
// statistics over it.
#include "bench_data_files.h"
#include "codecs/csv_reader.h"
#include "datatable/data_table.h"
#include "state/state.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

void loadOrFail(benchmark::State& st, ximo::DataTable& table, const std::string& path) {
    if (!table.loadFile(path).ok) st.SkipWithError("the benchmark file did not load");
}

// A data table that holds the file at path, for the benchmarks of what is done with its data.
struct LoadedTable {
    LoadedTable(benchmark::State& st, const std::string& path) { loadOrFail(st, table, path); }
    ximo::State s;
    ximo::CsvReader csv;
    ximo::DataTable table{s, csv};
};

void BM_LoadFile(benchmark::State& st, const std::string& path) {
    ximo::State s;
    ximo::CsvReader csv;
    for (auto _ : st) {
        ximo::DataTable table(s, csv);
        loadOrFail(st, table, path);
        benchmark::DoNotOptimize(table.LASTROW);
    }
}
BENCHMARK_CAPTURE(BM_LoadFile, text, ximo::bench::dataFiles().text)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadFile, csv, ximo::bench::dataFiles().csv)->Unit(benchmark::kMillisecond);

void BM_Descriptive(benchmark::State& st, const std::string& path) {
    LoadedTable loaded(st, path);
    for (auto _ : st) {
        loaded.table.Descriptive1Click();
        benchmark::DoNotOptimize(loaded.table.statGrid);
    }
}
BENCHMARK_CAPTURE(BM_Descriptive, text, ximo::bench::dataFiles().text)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Descriptive, csv, ximo::bench::dataFiles().csv)->Unit(benchmark::kMillisecond);

void BM_Regress(benchmark::State& st, const std::string& path) {
    LoadedTable loaded(st, path);
    for (auto _ : st) {
        loaded.table.memo.clear();
        loaded.table.REGRESS(1, 2);
        benchmark::DoNotOptimize(loaded.table.memo);
    }
}
BENCHMARK_CAPTURE(BM_Regress, text, ximo::bench::dataFiles().text)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Regress, csv, ximo::bench::dataFiles().csv)->Unit(benchmark::kMillisecond);

} // namespace
