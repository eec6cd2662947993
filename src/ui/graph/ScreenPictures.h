// The graph window's pictures: image files saved and opened, the clipboard, printing, the
// pictures under the curves, and the plot drawn sharp for a screen with more device pixels.
#pragma once

#include "ui/qt/QOpenedPictures.h"
#include "ui/qt/QPainterCanvas.h"

#include <QImage>
#include <QObject>

#include <string>

class QMenu;
class QTimer;

namespace ximo {

class TScreen1;

class ScreenPictures : public QObject {
    Q_OBJECT
  public:
    explicit ScreenPictures(TScreen1& screen);

    // Their items, added where the menus hold them.
    /// "&Open Graph" (OpenGraph1).
    void addOpenItem(QMenu* file);
    /// The "S&ave Graph" submenu (SaveGraph1): full graph, inside the rectangle, print
    /// resolution, and "S&mooth Lines and Text", kept between sessions.
    void addSaveMenu(QMenu* file);
    /// "P&rint Graph" and "&Printer Set Up".
    void addPrintItems(QMenu* file);
    /// "C&opy Graph" and "&Paste Graph".
    void addClipboardItems(QMenu* edit);

    /// The pictures opened on the plot ("&Open Graph", "&Paste Graph" or a lesson page).
    const OpenedPictures& opened() const { return m_opened; }
    OpenedPictures& opened() { return m_opened; }

    /// The plot drawn again at a screen's device pixel ratio; null while drawing, when the
    /// record does not give the plot, and while the plot keeps changing (the sharp plot then
    /// follows once it stands still).
    QImage sharpPlot(qreal ratio);

    void OpenGraph1Click();
    void IncludeAxisLabels1Click();
    void Onlyinsiderectangle1();
    /// The full graph three times the screen's size, smoothed (or as SVG or PDF).
    void SavePrintResolution1Click();
    void PrintGraph1Click();
    void PrinterSetUp1Click();
    void CopyGraph1Click();
    void PasteGraph1Click();

  private:
    /// Asks for a file and writes the picture to it; a bitmap `scale` times larger is drawn again
    /// from the record, smoothed.
    void saveGraphImage(const QPainterCanvas& picture, int scale = 1);
    /// Stretches the picture over the cleared plot; file is its whole path ("" when pasted).
    void putOnPlot(const QImage& picture, const std::string& file);
    void makeSharpPlot();
    /// Whether bitmaps saved larger than the screen are smoothed ("Smooth Lines and Text").
    bool smoothSavedPictures() const;

    TScreen1& m_screen;
    OpenedPictures m_opened;
    QImage m_sharp; // the last sharpPlot, for the picture of m_sharpKey at m_sharpScale
    qint64 m_sharpKey = 0;
    int m_sharpScale = 0;
    int m_sharpWanted = 0;          // the scale the screen last asked for
    qint64 m_sharpWantedKey = 0;    // and the plot it asked for then
    QTimer* m_sharpTimer = nullptr; // makeSharpPlot, once the plot has not changed for a moment
};

} // namespace ximo
