// Points of interest on curves whose answers are known: zeros, extrema, inflection points,
// touching points, intersections; never a pole, a jump or a hole.
#include "calculus/points_of_interest.h"
#include "expr/program.h"
#include "state/variables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace ximo {
namespace {

constexpr double pi = std::numbers::pi;

std::string listed(const std::vector<PointOfInterest>& points) {
    std::string text;
    for (const PointOfInterest& p : points)
        text +=
            std::string(pointKindName(p.kind)) + " " + std::to_string(p.x) + " " + std::to_string(p.y) + "\n";
    return text;
}

void expectPoints(const std::vector<PointOfInterest>& got, const std::vector<PointOfInterest>& want) {
    SCOPED_TRACE(listed(got));
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(got[i].kind, want[i].kind) << i;
        EXPECT_NEAR(got[i].x, want[i].x, 1e-9) << i;
        EXPECT_NEAR(got[i].y, want[i].y, 1e-9) << i;
    }
}

TEST(PointsOfInterest, CurvesWithKnownAnswers) {
    using K = PointKind;
    const double r3 = std::sqrt(3.0);
    struct Case {
        const char* formula;
        double from, to;
        std::vector<PointOfInterest> want;
    } cases[] = {
        {"x^3-3*x",
         -3,
         3,
         {{K::zero, -r3, 0},
          {K::maximum, -1, 2},
          {K::zero, 0, 0},
          {K::inflection, 0, 0},
          {K::yIntercept, 0, 0},
          {K::minimum, 1, -2},
          {K::zero, r3, 0}}},
        // 0 off the grid and on it: the curve touches the axis without crossing it.
        {"x^2", -2.0013, 3, {{K::zero, 0, 0}, {K::minimum, 0, 0}, {K::yIntercept, 0, 0}}},
        {"x^2", -2, 3, {{K::zero, 0, 0}, {K::minimum, 0, 0}, {K::yIntercept, 0, 0}}},
        {"(x-1)^2", -0.7, 2.9, {{K::yIntercept, 0, 1}, {K::zero, 1, 0}, {K::minimum, 1, 0}}},
        // Flat at 0 without an inflection; an inflection without an extremum.
        {"x^4", -1, 1.1, {{K::zero, 0, 0}, {K::minimum, 0, 0}, {K::yIntercept, 0, 0}}},
        {"x^3", -1, 1.1, {{K::zero, 0, 0}, {K::inflection, 0, 0}, {K::yIntercept, 0, 0}}},
        // Poles: tan's sign changes at ±pi/2 are neither zeros nor inflections.
        {"tan(x)",
         -4,
         4,
         {{K::zero, -pi, 0},
          {K::inflection, -pi, 0},
          {K::zero, 0, 0},
          {K::inflection, 0, 0},
          {K::yIntercept, 0, 0},
          {K::zero, pi, 0},
          {K::inflection, pi, 0}}},
        {"1/x", -1, 1.3, {}},
        {"1/x^2", -1, 1.3, {}},
        // Holes: x = x^2/x everywhere but at 0.
        {"x^2/x", -1, 1.3, {}},
        // Jumps are not zeros; a corner is an extremum.
        {"int(x)-0.5", -0.3, 2.7, {{K::yIntercept, 0, -1.5 + 1}}},
        {"abs(x)-1",
         -2,
         2.1,
         {{K::zero, -1, 0}, {K::minimum, 0, -1}, {K::yIntercept, 0, -1}, {K::zero, 1, 0}}},
        {"abs(x)-1", -2, 2, {{K::zero, -1, 0}, {K::minimum, 0, -1}, {K::yIntercept, 0, -1}, {K::zero, 1, 0}}},
        {"1-abs(x-1)",
         -2,
         2.1,
         {{K::zero, 0, 0}, {K::yIntercept, 0, 0}, {K::maximum, 1, 1}, {K::zero, 2, 0}}},
        // A zero at the end of the domain or of the range.
        {"sqrt(x)", -1, 1, {{K::zero, 0, 0}, {K::yIntercept, 0, 0}}},
        {"x-1", -1, 1, {{K::yIntercept, 0, -1}, {K::zero, 1, 0}}},
        // Parameters hold their values.
        {"a*(x-b)", -5, 5, {{K::yIntercept, 0, -6}, {K::zero, 3, 0}}},
    };
    Variables vars;
    vars.A = 2;
    vars.B = 3;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.formula);
        const PointsOfInterest r = pointsOfInterest(Program(c.formula), vars, evenGrid(c.from, c.to, 1000));
        ASSERT_TRUE(r.ok) << r.failure;
        expectPoints(r.points, c.want);
    }
}

// sin(x)/x: its zeros at multiples of pi, and no point of any kind at its hole, on the grid
// or between two grid values.
TEST(PointsOfInterest, NothingAtAHole) {
    for (double to : {10.0, 10.3}) {
        SCOPED_TRACE(to);
        const PointsOfInterest r =
            pointsOfInterest(Program("sin(x)/x"), Variables{}, evenGrid(-10, to, 1000));
        ASSERT_TRUE(r.ok);
        std::vector<double> zeros;
        for (const PointOfInterest& p : r.points) {
            EXPECT_GT(std::fabs(p.x), 1) << pointKindName(p.kind);
            if (p.kind == PointKind::zero) zeros.push_back(p.x);
        }
        ASSERT_EQ(zeros.size(), 6u) << listed(r.points);
        for (std::size_t i = 0; i < 6; ++i)
            EXPECT_NEAR(zeros[i], (static_cast<double>(i) - (i < 3 ? 3 : 2)) * pi, 1e-9);
    }
}

TEST(PointsOfInterest, Intersections) {
    using K = PointKind;
    struct Case {
        const char* f;
        const char* g;
        std::vector<PointOfInterest> want;
    } cases[] = {
        {"x^2", "2-x^2", {{K::intersection, -1, 1}, {K::intersection, 1, 1}}},
        {"x^2", "2*x-1", {{K::intersection, 1, 1}}}, // the tangent touches
        {"1/x", "-x", {}},                           // opposite signs across the pole
        {"x^2+1", "x", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.f) + " and " + c.g);
        const PointsOfInterest r =
            intersectionsOf(Program(c.f), Program(c.g), Variables{}, evenGrid(-3, 3.1, 1000));
        ASSERT_TRUE(r.ok) << r.failure;
        expectPoints(r.points, c.want);
    }
}

TEST(PointsOfInterest, Refusals) {
    const std::vector<double> grid = evenGrid(-5, 5, 100);
    const PointsOfInterest none = pointsOfInterest(Program("sqrt(-1-x^2)"), Variables{}, grid);
    EXPECT_FALSE(none.ok);
    EXPECT_EQ(none.failure, "The function has no value anywhere in the range.");
    const PointsOfInterest same = intersectionsOf(Program("x^2"), Program("x*x"), Variables{}, grid);
    EXPECT_FALSE(same.ok);
    EXPECT_EQ(same.failure,
              "The two formulas give the same curve in the range: every point is an intersection.");
    const PointsOfInterest apart =
        intersectionsOf(Program("sqrt(x)"), Program("sqrt(-x-1)"), Variables{}, grid);
    EXPECT_FALSE(apart.ok);
    for (const std::vector<double>& bad : {std::vector<double>{}, std::vector<double>{1.0},
                                           std::vector<double>{1.0, 1.0}, std::vector<double>{2.0, 1.0}}) {
        EXPECT_FALSE(pointsOfInterest(Program("x"), Variables{}, bad).ok);
    }
    EXPECT_TRUE(evenGrid(1, 1, 10).empty());
    EXPECT_TRUE(evenGrid(0, 1, 0).empty());
    EXPECT_EQ(evenGrid(0, 1, 4), (std::vector<double>{0, 0.25, 0.5, 0.75, 1}));
}

} // namespace
} // namespace ximo
