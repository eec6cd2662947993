// The PlotHost of the windows: lets the Qt event loop run between points, sleeps the
// drawing pause and collects the function value lines.
#pragma once

#include "plot/plot_host.h"
#include "state/state.h"

#include <QElapsedTimer>

#include <functional>
#include <string>
#include <vector>

namespace ximo {

class QtPlotHost : public PlotHost {
  public:
    explicit QtPlotHost(State& state) : m_state(state) {}

    /// Lets events run: at every point while the drawing pauses between points, and
    /// every pumpBudgetMs milliseconds at full speed (DRAWSPEED 0), which keeps Cancel Draw
    /// and the window as responsive without paying for the event loop at every point.
    bool pump() override;

    static constexpr int pumpBudgetMs = 4;
    void delay(int ms) override;
    void appendValue(const std::string& line) override;
    void clearValues() override;
    void closeValueList() override;

    /// The value lines of the last plot.
    const std::vector<std::string>& values() const { return m_values; }
    /// Called with every appended line, and with no line when the list is emptied.
    void onAppend(std::function<void(const std::string&)> f) { m_onAppend = std::move(f); }
    void onClear(std::function<void()> f) { m_onClear = std::move(f); }
    /// Called before every pump, so the window can ask for the new points to be shown.
    void onPump(std::function<void()> f) { m_onPump = std::move(f); }
    void onCloseList(std::function<void()> f) { m_onCloseList = std::move(f); }

  private:
    State& m_state;
    QElapsedTimer m_sincePump;
    std::vector<std::string> m_values;
    std::function<void(const std::string&)> m_onAppend;
    std::function<void()> m_onClear;
    std::function<void()> m_onCloseList;
    std::function<void()> m_onPump;
};

} // namespace ximo
