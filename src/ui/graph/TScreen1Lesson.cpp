// What the lesson commands ask of the graph window beside its own commands.
#include "ui/graph/TScreen1.h"

namespace ximo {

void TScreen1::showPageCaptions() {
    showTitle();
    showHorizontalCaption();
    m_zoom.start(worldWindowOf(m_state));
}

} // namespace ximo
