// The graph window's full graph and the copy of its plot, composed from the screen; the
// pictures' commands are ScreenPictures'.
#include "ui/graph/TScreen1.h"

#include "graph/full_graph.h"
#include "ui/graph/ScreenPictures.h"
#include "ui/qt/QGraphFiles.h"

#include <QApplication>

namespace ximo {

void TScreen1::SAVETHEGRAPH() {
    const State& s = m_state;
    const int w = m_image1.width(), h = m_image1.height();
    if (w > 0 && h > 0) {
        m_lmap.resize(w + s.LMAPX, h + s.LMAPY);
        const FullGraphRects rects = composeFullGraph(s, m_lmap, m_image1, m_window);
        m_sourceRect = rects.SOURCERECT;
        m_destRect = rects.DESTRECT;
    }
    m_picmap.setImage(m_image1.image());
    m_picmap.setBrushColor(s.BCOLOR);
    m_picmap.setPenColor(s.DCOLOR);
    m_picmap.setFontColor(s.COLORFONT);
    m_picmap.setFontSize(16);
    QApplication::processEvents();
    repaintPictures();
}

ScreenGraph TScreen1::shownGraph() const {
    return {m_state, m_image1, m_drawn, m_window, &m_pictures->opened()};
}

} // namespace ximo
