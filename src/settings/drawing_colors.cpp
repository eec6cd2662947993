// The colours window's rules.
#include "settings/drawing_colors.h"

namespace ximo {

const std::array<Color, 20>& standardDialogColors() {
    // The list is static, so the returned reference stays valid after the call. Red is in the low
    // byte: 0x0000FF is red.
    static constexpr std::array<Color, 20> list = {
        0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0x808080, 0xC0C0C0, 0x0000FF,
        0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF, 0xC0DCC0, 0xF0CAA6, 0xF0FBFF, 0xA4A0A0,
    };
    return list;
}

void choosePresetColor(State& s, int n) {
    // Checked before COLORS runs, so a bad n leaves the other colours alone too.
    if (n < 1 || n > 6) return;
    COLORS(s);
    const Color before = s.DCOLOR;
    s.DCOLOR = s.DRAWCOLOR[static_cast<std::size_t>(n - 1)];
    s.NEWCOLOR = s.DCOLOR != before;
}

bool chooseColorFor(State& s, Color& target, Prompts& prompts) {
    const Color before = target;
    // The mask keeps the three colour bytes and clears the top one.
    if (const auto chosen = prompts.chooseColor(target)) target = *chosen & 0xFFFFFF;
    s.NEWCOLOR = target != before;
    return s.NEWCOLOR;
}

} // namespace ximo
