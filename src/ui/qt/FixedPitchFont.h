// A font whose letters all have the same width, for texts whose columns must line up.
#pragma once

#include <QFont>

namespace ximo {

/// The desktop's fixed-width font, or a monospaced family where the desktop names none
/// (Qt's offscreen platform gives a proportional font for it).
QFont fixedPitchFont();

} // namespace ximo
