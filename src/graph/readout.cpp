// Pointer readout, speed scale, calculator search and companion placement.
#include "graph/readout.h"

#include "plot/captions.h"
#include "text/number_text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <numbers>

namespace ximo {

// Turns graph window state into texts and numbers, looks for a calculator program, and computes
// where companion windows open, all without touching a window. The readout path runs from a world
// point through polarAngle and readoutNumber to pointerReadout, whose text plotDescription can
// take in. The calculator functions share one table, so the search order and the message cannot
// disagree. companionOnScreen starts from the answer of besideOnScreen and searches the screen
// only if that place overlaps the anchor.
double polarAngle(double x, double y) {
    constexpr long double pi = std::numbers::pi_v<long double>;
    if (x == 0) return y > 0 ? static_cast<double>(pi / 2) : static_cast<double>(3 * pi / 2);
    if (y == 0) return x > 0 ? 0.0 : static_cast<double>(pi);
    // atan gives only angles between -pi/2 and pi/2, so the signs of x and y pick the quadrant.
    // For (-1, 1) it gives -pi/4 and the result is 3*pi/4; for (1, -1) the same -pi/4 becomes
    // 7*pi/4. The axes were handled above, which also keeps x = 0 out of the division.
    const long double a = std::atan(static_cast<long double>(y / x));
    if (x > 0 && y > 0) return static_cast<double>(a);
    if (x < 0) return static_cast<double>(pi + a);
    if (x > 0 && y < 0) return static_cast<double>(2 * pi + a);
    // NaN coordinates fall through every test above.
    return static_cast<double>(a);
}

std::string readoutNumber(double v, int digits) {
    if (digits <= 0) return fixedText(v, 6, 4, lowerWords);
    return generalText(v, digits);
}

std::string pointerReadout(char mode, double x, double y, int digits) {
    if (mode == modes::polar) {
        const double r = std::sqrt(x * x + y * y);
        return " r=" + readoutNumber(r, digits) + " , theta=" + readoutNumber(polarAngle(x, y), digits);
    }
    return " x=" + readoutNumber(x, digits) + " , y=" + readoutNumber(y, digits);
}

std::string plotDescription(const State& s, const std::string& readout) {
    static constexpr std::array<const char*, 5> modes{"Rectangular coordinates", "Polar coordinates",
                                                      "Parametric equations", "Plotting data",
                                                      "Approximating integrals"};
    std::string text =
        s.CHOICE >= '1' && s.CHOICE <= '5' ? modes[static_cast<std::size_t>(s.CHOICE - '1')] : "Plot";
    const std::string formula = functionCaption(s);
    if (!formula.empty()) text += ". " + formula;
    text += ". x from " + generalText(s.MINX, 6) + " to " + generalText(s.MAXX, 6) + ", y from " +
            generalText(s.MINY, 6) + " to " + generalText(s.MAXY, 6);
    // pointerReadout starts its texts with a blank, which is cut here. A readout that is empty or
    // all blanks adds no pointer sentence.
    std::size_t start = readout.find_first_not_of(' ');
    if (start != std::string::npos) text += ". Pointer at " + readout.substr(start);
    return text + ".";
}

int drawSpeedForPosition(int position) {
    constexpr std::array<int, 4> speeds{80, 40, 5, 0};
    if (position < 0) position = 0;
    if (position > 3) position = 3;
    return speeds[static_cast<std::size_t>(position)];
}

namespace {
struct Calculator {
    const char* program;
    const char* package;
};
// The order is the order of the search; the Debian package's Recommends names the same packages.
constexpr std::array<Calculator, 4> calculators{{{"gnome-calculator", "gnome-calculator"},
                                                 {"kcalc", "kcalc"},
                                                 {"galculator", "galculator"},
                                                 {"xcalc", "x11-apps"}}};
} // namespace

const std::vector<std::string>& calculatorCandidates() {
    // Built from the table on the first call and kept for the rest of the program, so the returned
    // reference stays valid.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const Calculator& c : calculators)
            n.emplace_back(c.program);
        return n;
    }();
    return names;
}

std::string noCalculatorMessage() {
    std::string programs, packages;
    for (const Calculator& c : calculators) {
        programs += (programs.empty() ? "" : ", ") + std::string(c.program);
        packages += (packages.empty() ? "" : ", ") + std::string(c.package);
    }
    return "No calculator could be started. Ximo looks for one of these programs on the PATH: " + programs +
           ".\nInstall one of the packages " + packages +
           " (for example: sudo apt install gnome-calculator).";
}

std::optional<std::string> findProgram(const std::vector<std::string>& candidates, const std::string& path) {
    namespace fs = std::filesystem;
    // Candidates are the outer loop, so preference beats directory order: the first name found in
    // the last directory wins over the second name in the first directory.
    for (const std::string& name : candidates) {
        std::size_t start = 0;
        // The last directory sets start to path.size() + 1, which ends the loop. An empty path or
        // a trailing colon gives one empty piece, which is skipped, not read as the current
        // directory.
        while (start <= path.size()) {
            std::size_t end = path.find(':', start);
            if (end == std::string::npos) end = path.size();
            const std::string dir = path.substr(start, end - start);
            if (!dir.empty()) {
                std::error_code ec;
                const fs::path file = fs::path(dir) / name;
                // The error_code form does not throw, so an unreadable directory only moves the
                // search on. Links are followed, so a link to a program counts as a regular file.
                const auto st = fs::status(file, ec);
                if (!ec && fs::is_regular_file(st) &&
                    (st.permissions() & (fs::perms::owner_exec | fs::perms::group_exec |
                                         fs::perms::others_exec)) != fs::perms::none)
                    return file.string();
            }
            start = end + 1;
        }
    }
    return std::nullopt;
}

Point besideOnScreen(const Rect& anchor, int width, int height, const Rect& screen) {
    constexpr int gap = 8;
    // The highest (leftmost) start that keeps the window on the screen; the screen's own
    // start when the window is larger than the screen.
    const int lastX = std::max(screen.left, screen.right - width);
    const int lastY = std::max(screen.top, screen.bottom - height);
    // std::clamp needs its lower bound not above its upper one; the max in lastX and lastY ensures
    // that even for a window larger than the screen.
    const int sideY = std::clamp(anchor.top, screen.top, lastY);
    const int right = anchor.right + gap;
    // Only the width is tested here, as sideY has already settled the vertical place. With the
    // screen ending at 1000 and the anchor at 700, a window 250 wide fits (708 to 958), while one
    // 300 wide would reach 1008 and is tried below.
    if (right >= screen.left && right + width <= screen.right) return {right, sideY};
    const int below = anchor.bottom + gap;
    if (below >= screen.top && below + height <= screen.bottom)
        return {std::clamp(anchor.left, screen.left, lastX), below};
    const int left = anchor.left - gap - width;
    if (left >= screen.left && left + width <= screen.right) return {left, sideY};
    // This last resort may overlap the anchor, which is the case companionOnScreen checks for.
    return {std::clamp(right, screen.left, lastX), sideY};
}

Point companionOnScreen(const Rect& anchor, int width, int height, const Rect& screen,
                        const std::vector<Rect>& keepClear) {
    const Point beside = besideOnScreen(anchor, width, height, screen);
    const Rect placed{beside.x, beside.y, beside.x + width, beside.y + height};
    const bool outside = placed.left >= anchor.right || placed.right <= anchor.left ||
                         placed.top >= anchor.bottom || placed.bottom <= anchor.top;
    if (outside) return beside;
    auto covers = [&](int x, int y) {
        return std::any_of(keepClear.begin(), keepClear.end(), [&](const Rect& r) {
            // Right and bottom edges are exclusive, so a window that merely touches a control does
            // not cover it.
            return x < r.right && r.left < x + width && y < r.bottom && r.top < y + height;
        });
    };
    // Every place on a grid of the screen (and its last row and column, flush with the
    // edges), the nearest to the place beside the anchor first.
    constexpr int step = 8;
    const int lastX = std::max(screen.left, screen.right - width);
    const int lastY = std::max(screen.top, screen.bottom - height);
    std::optional<Point> best;
    long long bestDistance = 0;
    auto consider = [&](int x, int y) {
        if (covers(x, y)) return;
        // The squares are taken in 64 bits, and the distance stays squared since it is only
        // compared.
        const long long dx = x - beside.x, dy = y - beside.y;
        const long long d = dx * dx + dy * dy;
        if (!best || d < bestDistance) {
            best = Point{x, y};
            bestDistance = d;
        }
    };
    // Clamping each step to the last position makes the equality test below certain to be met.
    // With left 0 and lastX 20 the columns are 0, 8, 16 and 20.
    for (int y = screen.top;; y = std::min(y + step, lastY)) {
        for (int x = screen.left;; x = std::min(x + step, lastX)) {
            consider(x, y);
            if (x == lastX) break;
        }
        if (y == lastY) break;
    }
    return best.value_or(beside);
}

} // namespace ximo
