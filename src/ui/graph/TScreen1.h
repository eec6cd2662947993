// The graph window: every mode draws here; its Draw button, speed control, pointer
// readout and menu bar drive the rest of the program.
#pragma once

#include "expr/evaluator.h"
#include "graph/mode_curve.h"
#include "graph/trace.h"
#include "graph/zoom.h"
#include "plot/curve_walks.h"
#include "plot/drawn_record.h"
#include "plot/plot_surface.h"
#include "settings/prompts.h"
#include "settings/settings.h"
#include "state/state.h"
#include "ui/qt/QOpenedPictures.h"
#include "ui/qt/QPainterCanvas.h"
#include "ui/qt/QtPlotHost.h"
#include "ui/widgets/GraphRedraw.h"

#include <QImage>
#include <QMainWindow>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

class QAction;
class QFrame;
class QLabel;
class QMenu;
class QMenuBar;
class QPushButton;
class QRubberBand;
class QSlider;
class QStatusBar;
class QTimer;

namespace ximo {

struct ScreenGraph;
class QImageView;
class TAreaForm;
class TColorForm;
class TCompareForm;
class TDataForm;
class TFeature1;
class TFuncList;
class THelp1Dlg;
class TNewtList;
class TSeriesForm;
class TSliderFm;
class ScreenCalculus;
class ScreenLesson;
class ScreenPictures;
class ScreenSound;
class ScreenView;
class ScreenZoom;
class SequenceMenu;

/// The windows the graph window opens; none is missing (tests give the program's own).
struct ScreenCompanions {
    TFuncList* funcList = nullptr;
    TNewtList* newtList = nullptr;
    TAreaForm* areaForm = nullptr;
    TSeriesForm* seriesForm = nullptr;
    TSliderFm* sliderFm = nullptr;
    TColorForm* colorForm = nullptr;
    TDataForm* dataForm = nullptr;
    TFeature1* feature1 = nullptr;
};

class TScreen1 : public QMainWindow, public GraphRedraw {
    Q_OBJECT
  public:
    TScreen1(State& state, Prompts& prompts, QWidget* parent = nullptr);
    ~TScreen1() override;

    /// The window shown again by "&Exit".
    void setMainWindow(QWidget* main) { m_mainWindow = main; }
    /// The windows this one opens, before it is shown; the value list follows the plots.
    /// Throws std::invalid_argument when one is missing.
    void setCompanions(const ScreenCompanions& companions);

    // Window side of the start-of-mode reset: canvas font, cleared status panels and
    // parameter labels, speed track bar at position 1, window size from the screen size.
    void FIRST();
    /// FIRST without the window's size: a lesson page shown in a window already open keeps
    /// the size (and maximised state) the user gave it.
    void resetControls();
    /// The speed track bar at the position of a drawing speed (80, 40, 5 or 0) and DRAWSPEED
    /// at that speed; a speed no position has is kept with the bar left where it is.
    void showDrawSpeed(std::int32_t speed);
    /// What showing the window for a mode does (also when it shows already).
    void FormShow();
    void Screen1Paint();
    void Draw2BtnClick() override;

    /// Draws the curve of the mode; see the menu "&Plot f(x) as sequence" for modes::rectangular and
    /// modes::data.
    void DrawGraph();
    /// Composes the full graph LMAP and the copy of the plot PICMAP from the screen.
    void SAVETHEGRAPH() override;
    /// "&Plot Data": the data table's columns XCOL and YCOL plotted over the graph.
    void PlotData1Click();
    /// "Ximo&Help".
    void XimoHelp1Click();

    // What the sliders, series and colours windows ask of this window (TScreen1Tools.cpp).
    /// One slider step on the plot (row 0 for a .. 3 for d): the track bar to "Fast", the
    /// curve of the mode redrawn, the caption beside the graph (Label3..Label6, and the
    /// parameter's label under the plot, which every mode shows). Returns the caption.
    std::string slideParameter(int row, int value, bool erase) override;
    /// Shows the parameter labels that changed (Label12..Label17).
    void showParameterLabels(const ParameterLabels& labels);
    /// TICK and AXES on the plot.
    void redrawAxes() override;
    /// FRAME, TICK and AXES.
    void redrawFrame() override;
    /// Writes the texts around the plot in COLORFONT: tick numbers and axes, the title,
    /// the vertical caption strip and the horizontal caption.
    void showCaptionsInFontColor() override;
    /// Rebuilds the plot surface on BCOLOR with its captions, ticks and axes; no curve.
    void rebuildBackground() override;
    QWidget* graphWindow() override { return this; }
    /// The track bar back to position 1.
    void resetDrawSpeed() override;

    // Surfaces: the window's own canvas, the plot image, the caption strip and the two bitmaps.
    QPainterCanvas& windowCanvas() { return m_window; }
    QPainterCanvas& image1() { return m_image1; }
    QPainterCanvas& image2() { return m_image2; }
    QPainterCanvas& picmap() { return m_picmap; }
    QPainterCanvas& lmap() { return m_lmap; }
    QtPlotHost& plotHost() { return m_host; }
    /// What was drawn on the plot since it was last cleared.
    const DrawnRecord& drawnRecord() const { return m_drawn; }
    /// The graph as shown, with its opened pictures, for drawing it again beyond the
    /// screen's pixels.
    ScreenGraph shownGraph() const;
    /// The text of the status bar's one panel (the pointer readout).
    QString statusText() const;
    /// Shows a readout or a message in the status bar, which takes as many lines as it needs.
    void showReadout(const QString& text);

    // Controls, with their object names; the menu bar (MainMenu1) is menuBar().
    /// The plot (Image1).
    QImageView* plotView() const { return Image1; }
    /// The formula above the plot (Label1).
    QLabel* formulaCaption() const { return Label1; }
    /// The path of the data file, top left (Label2).
    QLabel* dataFileCaption() const { return Label2; }
    /// The results panel of mode '5' (Panel3).
    QFrame* resultsPanel() const { return Panel3; }
    /// Label n of the results panel: 19 its heading, 18, 4 and 6 the captions, 3, 5 and 7
    /// their values; a slider step writes its caption into Label3..Label6. Null for any other n.
    QLabel* resultsLabel(int n) const;
    /// The parameter label i (0 for a .. 5 for f) under the plot (Label12..Label17).
    QLabel* parameterCaption(int i) const { return ParamLabels.at(std::size_t(i)); }
    /// The speed control (TrackBar1).
    QSlider* speedControl() const { return TrackBar1; }
    /// "Draw" (Draw2Btn) and "Cancel Draw" (DrawBtn).
    QPushButton* drawButton() const { return Draw2Btn; }
    QPushButton* cancelDrawButton() const { return DrawBtn; }
    /// The status bar with the pointer readout (StatusBar1).
    QStatusBar* readoutBar() const { return StatusBar1; }
    /// The controls around the plot that a window opened beside the graph keeps clear of.
    std::vector<const QWidget*> controlsBesideThePlot() const;

    /// What a lesson page asks: its captions and its curves.
    ScreenLesson& lesson() { return *m_lesson; }
    /// Image files, the clipboard, printing and the pictures opened on the plot.
    ScreenPictures& pictures() { return *m_pictures; }
    /// The view of the plane and trace: the "&Zoom" menu, the wheel, drags and keys.
    ScreenZoom& zoom() { return *m_view; }
    /// The audio trace and "Play the Curve".
    ScreenSound& sound() { return *m_sound; }
    /// The "Se&quence" menu, which shows the sequence options of the state.
    SequenceMenu& sequenceMenu() { return *m_sequence; }
    /// The "Vie&w" menu: line width, text sizes, grid, readout digits, kept between sessions.
    ScreenView& viewMenu() { return *m_viewMenu; }
    /// The "Calculus" menu: derivatives, tangents, secants and the points that matter.
    ScreenCalculus& calculus() { return *m_calculus; }

    /// A menu item (or submenu) by its name, e.g. "Sequence1"; null when there is none.
    QAction* menuItem(const QString& name) const;

  protected:
    friend class ScreenCalculus;
    friend class ScreenLesson;
    friend class ScreenPictures;
    friend class ScreenSound;
    friend class ScreenZoom;
    friend class ScreenView;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool focusNextPrevChild(bool next) override;

  private:
    // Handlers of the window and its controls.
    void FormCreate();
    void DrawBtnClick();
    void TrackBar1Change();
    void Image1MouseMove(int x, int y);

    /// Lays the window out around the frame and empties the plot.
    void CLEARTHEGRAPH();
    /// Blanks the formula, result and title captions.
    void CLEARLABELS();

    // Menu commands.
    void ListFunctionvalues1Click();
    void PreviousFunctions1Click();
    void Exit1Click();
    void Parameters1Click();
    void Domain1Click();
    void Stepsize1Click();
    void Colors1Click();
    void GraphTitle1Click();
    void Graph1Click();
    void ClearScreen1Click();
    void Function1Click();
    void ChangeAxes1Click();
    void DrawAxes1Click();
    void LabelAxes1Click();
    void Vert1Click();
    void Ray1Click();
    void DataTable1Click();
    void Features1Click();
    void Subintervals1Click();
    void AreaType1Click();
    void InitialValue1Click();
    void Calc1Click();
    void Series1Click();
    void MathSite1Click();
    void Sliders1Click();
    // Teaching commands: "Compare Methods" under "A&reaType", "Basins" under "&Zeros".
    void CompareMethods1Click();
    void Basins1Click();
    void PlotResiduals1Click();
    /// Before another function is drawn: the basins strip and legend of the function they
    /// were found for go again (the pixels they covered that nothing has drawn over since
    /// get back what was under them).
    void removeBasinsOfAnotherFunction();

    /// The plot, the frame and its tick numbers drawn again for the window and the frame
    /// of the state, from the record, at full speed.
    void redrawFromRecord();

    void createControls();
    void createMenus();
    void createTeachingMenus();
    /// The frame, the plot and everything placed around it laid out again for the window's
    /// size, and the plot drawn again from its record.
    void layOutForSize();
    bool formulaParses(); // false after telling the user that SFUNC does not parse
    QMenu* addSubmenu(QWidget* parent, const char* name, const char* caption, const char* shortcut = nullptr);
    QAction* addItem(QWidget* parent, const char* name, const char* caption, void (TScreen1::*handler)(),
                     const char* shortcut = nullptr);
    void addSeparator(QWidget* parent, const char* name);
    void setModeVisibility();
    void placeControls();
    /// The status bar sized for its text: one line as wide as a readout, more lines for more.
    void fitReadout();
    /// The view's options changed: captions in their sizes, the plot drawn again from its record.
    void viewOptionsChanged();
    /// Places Image1 one pixel inside the frame and gives it a fresh picture filled with `fill`.
    void layOutImage1(Color fill);
    void placeCaptions();
    void paintCaptionStrip();
    void repaintPictures();
    void showTitle();
    void showHorizontalCaption();
    void placeSliders();
    /// Hides the sliders, series and colours windows, which belong to the graph window.
    void hideToolWindows();
    void writeFunctionCaption();
    /// The plot's accessible description for the state, the readout and the curve drawn last.
    void describe();
    /// The shape in words of the curve drawn last (curveShapeWords), kept while the record
    /// and the window stay.
    const std::string& curveShape();
    void setDrawingState(bool drawing);
    PlotSurfaces surfaces();
    /// Draws the curve of the mode with the sequence options of the state; returns how it ended.
    ModeCurveResult drawCurve();
    void saveAndMark();
    /// Device pixels to a pixel of the window's own pictures (frame, numbers, captions): the
    /// screen's ratio rounded up, 1 on an ordinary screen.
    int screenRatio() const { return std::max(1, int(std::ceil(devicePixelRatioF()))); }

    // Controls, named as in the window definition.
    QImageView* Image1;
    QImageView* Image2;
    QLabel* Panel2;
    QFrame* Panel1;
    QLabel* Label1;
    QLabel* Panel9;
    QFrame* Panel10;
    std::array<QLabel*, 6> ParamLabels; // Label12 .. Label17
    QFrame* Panel3;
    std::array<QFrame*, 4> ResultPanels; // Panel4 .. Panel7
    QLabel* Label19;
    QLabel* Label18;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* Label5;
    QLabel* Label6;
    QLabel* Label7;
    QFrame* Panel8;
    QLabel* Label8;
    QSlider* TrackBar1;
    QLabel* Label9;
    QLabel* Label10;
    QStatusBar* StatusBar1;
    QLabel* Label2;
    QPushButton* Draw2Btn;
    QPushButton* DrawBtn;
    QMenuBar* MainMenu1;

    State& m_state;
    Prompts& m_prompts;
    Evaluator m_ev;
    QWidget* m_mainWindow = nullptr;
    ScreenCompanions m_companions;
    SequenceMenu* m_sequence = nullptr;
    ScreenZoom* m_view = nullptr;
    ScreenSound* m_sound = nullptr;
    ScreenView* m_viewMenu = nullptr;
    ScreenPictures* m_pictures = nullptr;
    ScreenLesson* m_lesson = nullptr;
    ScreenCalculus* m_calculus = nullptr;
    QImageView* m_client = nullptr;
    QPainterCanvas m_window;
    QPainterCanvas m_image1;
    QPainterCanvas m_image2;
    QPainterCanvas m_picmap;
    QPainterCanvas m_lmap;
    QtPlotHost m_host;
    DrawnRecord m_drawn;
    int m_showCount = 0; // FormShow runs; a drawing outlived by a new mode leaves the window alone
    Rect m_image1Rect;
    Rect m_sourceRect; // SOURCERECT
    Rect m_destRect;   // DESTRECT
    QLabel* m_statusPanel = nullptr;
    THelp1Dlg* m_help = nullptr;
    TCompareForm* m_compare = nullptr; // made on the first "Compare Methods"
    struct BasinsShown {
        std::string formula;  // the function the basins were found for; empty when none shows
        Rect rect;            // what the strip and legend cover
        QImage before, after; // that part of Image1 before and after they were drawn
    } m_basins;
    std::vector<QAction*> m_plotCommands; // commands that clear or redraw the plot: blocked while drawing
    bool m_inDrawGraph = false;           // DrawGraph runs (a paced curve)
    bool m_layoutPending = false;         // resized during a Draw: laid out when it stops
    struct ShapeWords {
        std::size_t entries = std::size_t(-1); // the record's length and the window they were found for
        WorldWindow window;
        std::string words;
    } m_shape;
};

} // namespace ximo
