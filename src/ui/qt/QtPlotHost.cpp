// Event pumping and pacing for the drawing loops.
#include "ui/qt/QtPlotHost.h"

#include <QCoreApplication>
#include <QThread>

namespace ximo {

bool QtPlotHost::pump() {
    if (m_state.DRAWSPEED <= 0 && m_sincePump.isValid() && m_sincePump.elapsed() < pumpBudgetMs)
        return m_state.DRAWING;
    if (m_onPump) m_onPump();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    m_sincePump.start();
    return m_state.DRAWING;
}

void QtPlotHost::delay(int ms) {
    // A plain sleep: events wait for the next pump, between points.
    if (ms > 0) QThread::msleep(static_cast<unsigned long>(ms));
}

void QtPlotHost::appendValue(const std::string& line) {
    m_values.push_back(line);
    if (m_onAppend) m_onAppend(line);
}

void QtPlotHost::clearValues() {
    m_values.clear();
    if (m_onClear) m_onClear();
}

void QtPlotHost::closeValueList() {
    if (m_onCloseList) m_onCloseList();
}

} // namespace ximo
