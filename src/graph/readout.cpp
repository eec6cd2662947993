// Pointer readout, speed scale, calculator search and companion placement.
#include "graph/readout.h"

#include "text/number_text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <numbers>

namespace ximo {

double polarAngle(double x, double y) {
    constexpr long double pi = std::numbers::pi_v<long double>;
    if (x == 0) return y > 0 ? static_cast<double>(pi / 2) : static_cast<double>(3 * pi / 2);
    if (y == 0) return x > 0 ? 0.0 : static_cast<double>(pi);
    const long double a = std::atan(static_cast<long double>(y / x));
    if (x > 0 && y > 0) return static_cast<double>(a);
    if (x < 0) return static_cast<double>(pi + a);
    if (x > 0 && y < 0) return static_cast<double>(2 * pi + a);
    // NaN coordinates fall through every test above.
    return static_cast<double>(a);
}

std::string pointerReadout(char mode, double x, double y) {
    if (mode == modes::polar) {
        const double r = std::sqrt(x * x + y * y);
        return " r=" + fixedText(r, 6, 4, lowerWords) +
               " , theta=" + fixedText(polarAngle(x, y), 6, 4, lowerWords);
    }
    return " x=" + fixedText(x, 6, 4, lowerWords) + " , y=" + fixedText(y, 6, 4, lowerWords);
}

int drawSpeedForPosition(int position) {
    constexpr std::array<int, 4> speeds{80, 40, 5, 0};
    if (position < 0) position = 0;
    if (position > 3) position = 3;
    return speeds[static_cast<std::size_t>(position)];
}

const std::vector<std::string>& calculatorCandidates() {
    static const std::vector<std::string> names{"gnome-calculator", "kcalc", "galculator", "xcalc"};
    return names;
}

std::optional<std::string> findProgram(const std::vector<std::string>& candidates, const std::string& path) {
    namespace fs = std::filesystem;
    for (const std::string& name : candidates) {
        std::size_t start = 0;
        while (start <= path.size()) {
            std::size_t end = path.find(':', start);
            if (end == std::string::npos) end = path.size();
            const std::string dir = path.substr(start, end - start);
            if (!dir.empty()) {
                std::error_code ec;
                const fs::path file = fs::path(dir) / name;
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
    const int sideY = std::clamp(anchor.top, screen.top, lastY);
    const int right = anchor.right + gap;
    if (right >= screen.left && right + width <= screen.right) return {right, sideY};
    const int below = anchor.bottom + gap;
    if (below >= screen.top && below + height <= screen.bottom)
        return {std::clamp(anchor.left, screen.left, lastX), below};
    const int left = anchor.left - gap - width;
    if (left >= screen.left && left + width <= screen.right) return {left, sideY};
    return {std::clamp(right, screen.left, lastX), sideY};
}

} // namespace ximo
