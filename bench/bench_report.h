// Results kept across the runs of a benchmark, for the ratio lines printed at the end.
// With --benchmark_repetitions every repetition is kept and the median is reported; the
// short runs Google Benchmark makes to size a repetition are left out.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <time.h>
#include <vector>

namespace report {

struct Run {
    std::int64_t iterations;
    double value;
};

inline std::map<std::string, std::vector<Run>>& runs() {
    static std::map<std::string, std::vector<Run>> r;
    return r;
}

/// CPU time of the calling thread in milliseconds.
inline double threadCpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) * 1e-6;
}

inline void record(const std::string& name, std::int64_t iterations, double value) {
    runs()[name].push_back({iterations, value});
}

/// The median over the runs of the largest iteration count; NaN when the benchmark did not run.
inline double median(const std::string& name) {
    auto it = runs().find(name);
    if (it == runs().end() || it->second.empty()) return NAN;
    std::int64_t most = 0;
    for (const Run& r : it->second)
        most = std::max(most, r.iterations);
    std::vector<double> v;
    for (const Run& r : it->second)
        if (r.iterations == most) v.push_back(r.value);
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

/// Prints at the end of the run the median of one step of `name` (and of `name`/cpu) against
/// a 60 fps frame of 16 ms. A static object of it reports once every benchmark has run.
class FrameReport {
  public:
    explicit FrameReport(const char* name) : m_name(name) { runs(); } // the results outlive it
    ~FrameReport() {
        const double ms = median(m_name), cpu = median(std::string(m_name) + "/cpu");
        if (ms > 0)
            std::printf("\n%s: %.2f ms per step (median, wall clock; %.2f ms CPU), %.2f of a 60 fps frame "
                        "(goal: below 1, 16 ms)\n",
                        m_name, ms, cpu, ms / 16.0);
    }

  private:
    const char* m_name;
};

} // namespace report
