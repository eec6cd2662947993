// Ready-made states for plot tests.
#pragma once

#include "plot/plot_surface.h"
#include "state/state.h"

namespace ximo::testing {

/// A rectangular-mode state laid out in a 995 x 587 graph window.
inline State rectangularState() {
    State s;
    s.CHOICE = '1';
    SECOND(s, 995, 587);
    return s;
}

} // namespace ximo::testing
