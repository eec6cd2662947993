// Approximating the integral of SFUNC over DMINX..DMAXX by rectangles, trapezoids and
// Simpson's rule, with their figures on Image1.
#pragma once

#include "expr/evaluator.h"
#include "plot/canvas.h"
#include "state/state.h"

#include <cstdint>
#include <string>

namespace ximo {

/// The texts FILLRECT writes into the results panel of the graph window.
struct IntegralLabels {
    std::string Label19; // "Integral Results"
    std::string Label3;  // the integral sum, "%10.5f"
    std::string Label5;  // the area sum, "%10.5f"
    std::string Label6;  // "Rectangles Used", "Trapezoids Used" or "Subinterval Used"
    std::string Label7;  // SUB after the approximation, "%5d"
    double integral = 0; // the sums themselves
    double area = 0;
    // The first node (in the order of the partition) where f has no value, counted as 0, and
    // how many such nodes there are.
    double undefinedAt = 0;
    std::int32_t undefinedNodes = 0;
};

/// Draws the figures of the method in AREACHOICE and returns the sums as label texts.
/// Formula errors do not stop it: the evaluator's value is used as it is. Simpson's rule
/// raises an odd SUB by one; the trapezoids reset the colours (COLORS).
IntegralLabels FILLRECT(State& s, Evaluator& ev, Canvas& image1);
/// One filled bar between the pixel columns x1, x2 and rows y1, y2 (pen COLOR2, fuchsia brush).
void DRAWBAR(const State& s, Canvas& image1, std::int32_t x1, std::int32_t x2, std::int32_t y1,
             std::int32_t y2);
/// The trapezoid sums (reset to 0 first) and figures; the nodes where f has no value are
/// told to `undefined` when given.
void TRAP(State& s, Evaluator& ev, Canvas& image1, double& area, double& integral,
          IntegralLabels* undefined = nullptr);
/// Simpson's rule: the filled region, partition lines and the sums (reset to 0 first); the
/// nodes where f has no value are told to `undefined` when given.
void SIMPSON(State& s, Evaluator& ev, Canvas& image1, double& area, double& integral,
             IntegralLabels* undefined = nullptr);

} // namespace ximo
