// A PlotHost for core tests: counts pumps and pauses, keeps the value lines, and can
// play the "Cancel Draw" button at a chosen pump.
#pragma once

#include "plot/plot_host.h"
#include "state/state.h"

#include <functional>
#include <string>
#include <vector>

namespace ximo::testing {

class ScriptedPlotHost : public PlotHost {
  public:
    ScriptedPlotHost() = default;
    /// With a state, pump() reports (and cancelAfterPumps clears) its DRAWING.
    explicit ScriptedPlotHost(State& s) : m_state(&s) {}

    int cancelAfterPumps = -1;                  // at this pump (counted from 1) DRAWING turns false
    std::function<void(int pumpNumber)> onPump; // runs inside every pump, like a command in the loop

    int pumps = 0;
    int clears = 0;
    int closes = 0;
    std::vector<int> delays;
    std::vector<std::string> values; // the function values list

    bool pump() override {
        ++pumps;
        if (onPump) onPump(pumps);
        if (pumps == cancelAfterPumps) {
            m_cancelled = true;
            if (m_state) m_state->DRAWING = false;
        }
        return m_state ? m_state->DRAWING : !m_cancelled;
    }
    void delay(int ms) override { delays.push_back(ms); }
    void appendValue(const std::string& line) override { values.push_back(line); }
    void clearValues() override {
        ++clears;
        values.clear();
    }
    void closeValueList() override { ++closes; }

  private:
    State* m_state = nullptr;
    bool m_cancelled = false;
};

} // namespace ximo::testing
