// QPainter on a QPrinter behind the PrintSurface seam.
#include "ui/qt/QtPrintSurface.h"

#include "ui/qt/QPainterCanvas.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>

namespace ximo {

// Prints text and pictures through a QPainter opened on a QPrinter. printDocument begins the
// painter, lends it to a surface while the callback runs, and ends it afterwards, also when the
// callback throws. Positions and sizes are in the units of the painter's device, and the font set
// last is kept so that measuring and writing agree.
int QtPrintSurface::pageWidth() const {
    return m_painter.device()->width();
}

int QtPrintSurface::pageHeight() const {
    return m_painter.device()->height();
}

void QtPrintSurface::setFont(int points, Color color) {
    m_font = QFont();
    // Qt accepts only point sizes above zero, so smaller ones become 1.
    m_font.setPointSize(std::max(1, points));
    m_painter.setFont(m_font);
    m_painter.setPen(toQColor(color));
}

void QtPrintSurface::setFixedPitchFont(int points, Color color) {
    m_font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    m_font.setPointSize(std::max(1, points));
    m_painter.setFont(m_font);
    m_painter.setPen(toQColor(color));
}

int QtPrintSurface::textHeight(const std::string&) const {
    return QFontMetrics(m_font, m_painter.device()).height();
}

void QtPrintSurface::textOut(int x, int y, const std::string& text) {
    // Measured for the printer, whose resolution differs from the screen's. drawText wants the
    // baseline while y is the top of the line: with y 100 and an ascent of 30 the baseline is 130.
    const QFontMetrics fm(m_font, m_painter.device());
    m_painter.drawText(QPoint(x, y + fm.ascent()), QString::fromStdString(text));
}

void QtPrintSurface::stretchDraw(const Rect& to, const Canvas& picture) {
    QImage image;
    if (const auto* q = dynamic_cast<const QPainterCanvas*>(&picture)) {
        // Unlike pixel(), image() gives every pixel of a hi-DPI picture, so the print keeps the
        // finer resolution.
        image = q->image();
    } else {
        image = QImage(picture.width(), picture.height(), QImage::Format_RGB32);
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                image.setPixel(x, y, toQColor(picture.pixel(x, y)).rgb());
    }
    if (image.isNull()) return;
    m_painter.drawImage(QRect(to.left, to.top, to.width(), to.height()), image);
}

void QtPrintSurface::newPage() {
    m_printer.newPage();
}

std::string printDocument(QPrinter& printer, const std::function<void(PrintSurface&)>& printout) {
    QPainter painter;
    if (!painter.begin(&printer)) {
        // The file name is empty when the output goes to a printer instead of a file, which
        // decides the message.
        const QString where = printer.outputFileName();
        return where.isEmpty() ? "The printer could not start the document."
                               : "The document could not be written to " + where.toStdString() + ".";
    }
    QtPrintSurface surface(painter, printer);
    try {
        printout(surface);
    } catch (...) {
        painter.end();
        throw;
    }
    painter.end();
    return {};
}

} // namespace ximo
