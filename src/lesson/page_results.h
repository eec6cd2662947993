// What a lesson page's window would list: the function values, the integral results, the
// Newton-Raphson iterations, the series sums and the data's statistics, section by section.
#pragma once

#include "lesson/lesson.h"

#include <cstddef>
#include <limits>
#include <string>

namespace ximo {

/// The sections of a page's results, in the order they come.
enum class ResultSection { Values, Integral, Newton, Series, Statistics };

/// Receives the results of a page as they are computed.
class ResultSink {
  public:
    virtual ~ResultSink() = default;
    /// A section starts: which one, and its heading ("Function values", "Integral results", ...).
    virtual void heading(ResultSection section, const std::string& text) = 0;
    /// One line of the section; false ends the section early (a value list cut short).
    virtual bool line(const std::string& text) = 0;
};

/// How the results of a page ended.
struct [[nodiscard]] PageRun {
    bool formulaError = false; // a formula did not parse; `formula` names it
    std::string formula;
    std::string message; // a walk that stalled or a range too long to list: what happened
};

/// The state a page shows, as the window sets it up when the page opens (no screen).
State pageState(const Page& page);

/// Computes the results of a page into out: the value list of its curve (modes '1' to '4',
/// mode '4' when it has a formula; a walk that modeCurveRefusal refuses is reported in the
/// run's message, not walked) or the integral results (mode '5'); the Newton-Raphson
/// iterations from its start value when the page sets one (NEWTSTART) and the series sums,
/// when the page's mode offers them and their formula is not "0"; the statistics of its data. Stops at a
/// formula that does not parse.
PageRun pageResults(const Page& page, ResultSink& out);

} // namespace ximo
