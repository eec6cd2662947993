// The printer's pages behind the PrintSurface seam: QPainter on a QPrinter (or a PDF file).
#pragma once

#include "graph/printing.h"

#include <QFont>

#include <functional>
#include <string>

class QPainter;
class QPrinter;

namespace ximo {

class QtPrintSurface : public PrintSurface {
  public:
    QtPrintSurface(QPainter& painter, QPrinter& printer) : m_painter(painter), m_printer(printer) {}

    int pageWidth() const override;
    int pageHeight() const override;
    void setFont(int points, Color color) override;
    void setFixedPitchFont(int points, Color color) override;
    int textHeight(const std::string& text) const override;
    void textOut(int x, int y, const std::string& text) override;
    void stretchDraw(const Rect& to, const Canvas& picture) override;
    void newPage() override;
    /// The painter open on the page, for drawing at the printer's resolution.
    QPainter& painter() { return m_painter; }

  private:
    QPainter& m_painter;
    QPrinter& m_printer;
    QFont m_font;
};

/// Prints one document on printer: begins it, runs the printout, and ends it, also when
/// the printout throws (the exception is passed on). Returns an empty text, or why the
/// document could not be started.
std::string printDocument(QPrinter& printer, const std::function<void(PrintSurface&)>& printout);

} // namespace ximo
