// A full data table (4999 rows, 5 columns of random values) as a text and a CSV file,
// written once into a fresh temporary folder and removed at exit.
#pragma once

#include "datatable/data_table.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace ximo::bench {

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
        for (int r = 0; r < maxDataRow; ++r) {
            for (int col = 0; col < maxDataColumn; ++col) {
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
    DataFiles(const DataFiles&) = delete;
    DataFiles& operator=(const DataFiles&) = delete;
};

inline const DataFiles& dataFiles() {
    static const DataFiles f;
    return f;
}

} // namespace ximo::bench
