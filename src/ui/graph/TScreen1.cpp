// The graph window: controls, layout around the frame, showing, drawing and the readout.
#include "ui/graph/TScreen1.h"

#include "graph/mode_curve.h"
#include "graph/readout.h"
#include "numeric/integrals.h"
#include "plot/captions.h"
#include "plot/curve_walks.h"
#include "plot/plot_surface.h"
#include "plot/ticks.h"
#include "settings/function_editor.h"
#include "sound/spoken.h"
#include "ui/data/TDataForm.h"
#include "ui/graph/ScreenCalculus.h"
#include "ui/graph/ScreenLesson.h"
#include "ui/graph/ScreenPictures.h"
#include "ui/graph/ScreenSound.h"
#include "ui/graph/ScreenView.h"
#include "ui/graph/ScreenZoom.h"
#include "ui/graph/SequenceMenu.h"
#include "ui/graph/THelp1Dlg.h"
#include "ui/lists/TFuncList.h"
#include "ui/numeric/TAreaForm.h"
#include "ui/qt/QAnnounce.h"
#include "ui/qt/QImageView.h"
#include "ui/sliders/TSliderFm.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QFont>
#include <QFontMetrics>
#include <QFrame>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QShowEvent>
#include <QSlider>
#include <QStatusBar>
#include <QStringList>
#include <QTimer>

#include <stdexcept>
#include <utility>

namespace ximo {

namespace {
const char* const cream = "#FFFBF0";

/// The plot's description for screen readers: what it shows, the last readout and the shape
/// of the curve drawn last.
void describePlot(QWidget& plot, const State& s, const QLabel& readout, const std::string& shape) {
    std::string text = plotDescription(s, readout.text().toStdString());
    if (!shape.empty()) text += " " + shape;
    plot.setAccessibleDescription(QString::fromStdString(text));
}

QLabel* makeLabel(QWidget* parent, const char* name, const QString& text = {}) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    // The window's font height is 18 pixels; panels with a style sheet do not pass it on.
    QFont f = l->font();
    f.setPixelSize(18);
    l->setFont(f);
    return l;
}

QFrame* makePanel(QWidget* parent, const char* name, const char* background) {
    auto* p = new QFrame(parent);
    p->setObjectName(name);
    p->setFrameShape(QFrame::Panel);
    p->setFrameShadow(QFrame::Raised);
    p->setAutoFillBackground(true);
    p->setStyleSheet(QString("QFrame#%1 { background-color: %2; }").arg(name, background));
    return p;
}

QRect toQRect(const Rect& r) {
    return QRect(r.left, r.top, r.width(), r.height());
}
} // namespace

TScreen1::TScreen1(State& state, Prompts& prompts, QWidget* parent)
    : QMainWindow(parent), m_state(state), m_prompts(prompts), m_ev(state), m_host(state) {
    setObjectName("Screen1");
    m_client = new QImageView(m_window, this);
    m_client->setObjectName("Screen1Client");
    m_client->setAccessibleName("Graph");
    QFont f = m_client->font();
    f.setPixelSize(18);
    m_client->setFont(f);
    m_client->onPaint([this] { Screen1Paint(); });
    m_host.onPump([this] { Image1->update(); });
    setCentralWidget(m_client);
    m_view = new ScreenZoom(*this);
    m_sound = new ScreenSound(*this);
    m_viewMenu = new ScreenView(*this);
    m_pictures = new ScreenPictures(*this);
    m_lesson = new ScreenLesson(*this);
    m_calculus = new ScreenCalculus(*this);
    createControls();
    createMenus();
    m_help = new THelp1Dlg(this);
    FormCreate();
    viewOptionsChanged(); // the remembered caption size
}

TScreen1::~TScreen1() = default;

void TScreen1::setCompanions(const ScreenCompanions& companions) {
    const ScreenCompanions& c = companions;
    if (!c.funcList || !c.newtList || !c.areaForm || !c.seriesForm || !c.sliderFm || !c.colorForm ||
        !c.dataForm || !c.feature1)
        throw std::invalid_argument("the graph window needs every companion window");
    m_companions = companions;
    // Leaving the table shows its file under the graph, and the graph again.
    connect(c.dataForm, &TDataForm::tableLeft, this, [this] {
        Label2->setText(QFile::decodeName(m_state.PATHNAME.c_str()));
        if (!isVisible()) return;
        raise();
        activateWindow();
    });
    TFuncList* list = companions.funcList;
    m_host.onAppend([list](const std::string& line) { list->appendValue(line); });
    m_host.onClear([list] { list->clearValues(); });
    m_host.onCloseList([list] { list->hide(); });
}

PlotSurfaces TScreen1::surfaces() {
    return PlotSurfaces{&m_window, &m_image1, &m_image2, &m_picmap, &m_lmap, &m_drawn};
}

void TScreen1::createControls() {
    QWidget* c = m_client;

    Image1 = new QImageView(m_image1, c);
    announcesValue(Image1); // the traced point and the integral's results
    Image1->setObjectName("Image1");
    Image1->setAccessibleName("Plot");
    Image1->onMouseMove([this](int x, int y) { Image1MouseMove(x, y); });
    Image1->onMouseDown([this](int x, int y, bool shift) { m_view->Image1MouseDown(x, y, shift); });
    Image1->onMouseUp([this](int x, int y) { m_view->Image1MouseUp(x, y); });
    Image1->onDoubleClick([this](int x, int y) { m_view->Image1DoubleClick(x, y); });
    // The plot takes the keyboard: the arrows move the view or the trace, not the speed control.
    Image1->setFocusPolicy(Qt::StrongFocus);
    Image1->onWheel([this](int x, int y, double steps) { m_view->Image1Wheel(x, y, steps); });
    Image1->onSharpPicture([this](qreal ratio) { return m_pictures->sharpPlot(ratio); });
    Image2 = new QImageView(m_image2, c);
    Image2->setObjectName("Image2");
    Image2->setAccessibleName("Vertical axis caption");

    Panel2 = makeLabel(c, "Panel2");
    Panel2->setAlignment(Qt::AlignCenter);
    QFont titleFont = Panel2->font();
    titleFont.setPixelSize(23);
    Panel2->setFont(titleFont);
    Panel2->setStyleSheet("color: blue;");

    Panel1 = makePanel(c, "Panel1", cream);
    Label1 = makeLabel(Panel1, "Label1");
    Label1->setStyleSheet("color: blue;");
    Label1->move(10, 4);

    Panel9 = makeLabel(c, "Panel9");
    Panel9->setAlignment(Qt::AlignCenter);
    // The axis label's font (18 points) from the start, so labelling does not move the layout.
    QFont labelFont = Panel9->font();
    labelFont.setPixelSize(24);
    Panel9->setFont(labelFont);

    Panel10 = new QFrame(c);
    Panel10->setObjectName("Panel10");
    for (int i = 0; i < 6; ++i) {
        QLabel* l = makeLabel(Panel10, QString("Label%1").arg(12 + i).toLatin1().constData());
        l->setGeometry(5 + i * 115, 2, 112, 26);
        ParamLabels[std::size_t(i)] = l;
    }
    Panel10->resize(5 + 6 * 115, 30);

    Panel3 = makePanel(c, "Panel3", "navy");
    Panel3->resize(290, 226);
    for (int i = 0; i < 4; ++i) {
        QFrame* p = makePanel(Panel3, QString("Panel%1").arg(4 + i).toLatin1().constData(), cream);
        p->setGeometry(8, 8 + i * 54, 274, 48);
        ResultPanels[std::size_t(i)] = p;
    }
    Label19 = makeLabel(ResultPanels[0], "Label19");
    Label19->setGeometry(8, 8, 260, 30);
    Label19->setAlignment(Qt::AlignCenter);
    // Each further result panel: a caption on the left, its value on the right.
    const struct {
        QLabel** label;
        const char* name;
        int panel, x, width;
    } results[] = {
        {&Label18, "Label18", 1, 6, 150}, {&Label3, "Label3", 1, 158, 112}, {&Label4, "Label4", 2, 6, 150},
        {&Label5, "Label5", 2, 158, 112}, {&Label6, "Label6", 3, 6, 170},   {&Label7, "Label7", 3, 178, 92},
    };
    for (const auto& r : results) {
        *r.label = makeLabel(ResultPanels[std::size_t(r.panel)], r.name);
        (*r.label)->setGeometry(r.x, 8, r.width, 30);
    }

    Panel8 = makePanel(c, "Panel8", cream);
    Panel8->resize(200, 100);
    Label8 = makeLabel(Panel8, "Label8", "Draw Speed");
    Label8->setGeometry(10, 4, 180, 26);
    Label8->setAlignment(Qt::AlignCenter);
    TrackBar1 = new QSlider(Qt::Horizontal, Panel8);
    TrackBar1->setObjectName("TrackBar1");
    TrackBar1->setAccessibleName("Draw Speed");
    TrackBar1->setRange(0, 3);
    TrackBar1->setPageStep(1);
    TrackBar1->setTickPosition(QSlider::TicksBelow);
    TrackBar1->setTickInterval(1);
    TrackBar1->setGeometry(10, 32, 180, 30);
    TrackBar1->setValue(1);
    connect(TrackBar1, &QSlider::valueChanged, this, &TScreen1::TrackBar1Change);
    Label9 = makeLabel(Panel8, "Label9", "Slow");
    Label9->setGeometry(6, 66, 60, 26);
    Label10 = makeLabel(Panel8, "Label10", "Fast");
    Label10->setGeometry(150, 66, 46, 26);

    StatusBar1 = new QStatusBar(c);
    StatusBar1->setObjectName("StatusBar1");
    StatusBar1->setSizeGripEnabled(false);
    m_statusPanel = makeLabel(StatusBar1, "StatusBar1Panel");
    StatusBar1->addWidget(m_statusPanel, 1);

    Label2 = makeLabel(c, "Label2");
    QFont small = Label2->font();
    small.setPixelSize(10);
    Label2->setFont(small);
    Label2->setGeometry(10, 4, 600, 14);

    Draw2Btn = new QPushButton("Draw", c);
    Draw2Btn->setObjectName("Draw2Btn");
    Draw2Btn->setDefault(true);
    connect(Draw2Btn, &QPushButton::clicked, this, &TScreen1::Draw2BtnClick);
    DrawBtn = new QPushButton("Cancel Draw", c);
    DrawBtn->setObjectName("DrawBtn");
    DrawBtn->hide();
    connect(DrawBtn, &QPushButton::clicked, this, &TScreen1::DrawBtnClick);

    // Draw is the window's default button: Return draws.
    for (QKeySequence key : {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)}) {
        auto* sc = new QShortcut(key, this);
        connect(sc, &QShortcut::activated, this, [this] {
            if (Draw2Btn->isVisible() && Draw2Btn->isEnabled()) Draw2Btn->click();
        });
    }
}

QLabel* TScreen1::resultsLabel(int n) const {
    switch (n) {
    case 3:
        return Label3;
    case 4:
        return Label4;
    case 5:
        return Label5;
    case 6:
        return Label6;
    case 7:
        return Label7;
    case 18:
        return Label18;
    case 19:
        return Label19;
    default:
        return nullptr;
    }
}

std::vector<const QWidget*> TScreen1::controlsBesideThePlot() const {
    return {MainMenu1, Panel8, Draw2Btn, DrawBtn, StatusBar1, Panel3,
            Panel10,   Label1, Label2,   Panel2,  Image2};
}

QString TScreen1::statusText() const {
    return m_statusPanel->text();
}

void TScreen1::FIRST() {
    resetControls();
    const WindowSize size = graphWindowSize(m_state);
    if (size.width > 0 && size.height > 0) resize(size.width, size.height);
}

void TScreen1::resetControls() {
    m_window.setFontSize(m_state.FONTSIZE);
    Panel2->clear();
    Panel9->clear();
    for (QLabel* l : ParamLabels)
        l->clear();
    TrackBar1->setValue(1);
    TrackBar1Change();
    m_companions.sliderFm->FIRST();
}

void TScreen1::FormCreate() {
    m_picmap.resize(1, 1);
    m_lmap.resize(1, 1);
    SECOND(m_state, width(), height());
    QApplication::processEvents();
    update();
}

void TScreen1::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!event->spontaneous()) FormShow();
}

void TScreen1::FormShow() {
    ++m_showCount;
    m_state.GRAPHDRAWN = false;
    SECOND(m_state, width(), height());
    setWindowTitle(QString::fromStdString(graphWindowCaption(m_state.CHOICE)));
    CLEARLABELS();
    // The readout of the previous mode (r and theta after polar) means nothing here.
    m_statusPanel->clear();
    describe();
    setModeVisibility();
    m_sequence->showState();
    const char mode = m_state.CHOICE;
    startModeDefaults(m_state);
    if (mode == modes::data) {
        Label2->setText(QFile::decodeName(m_state.PATHNAME.c_str()));
        m_companions.dataForm->hideStatistics();
    }
    if (mode == modes::integrals) {
        Label19->setText("Integral Results");
        Label18->setText("Integral Approx=");
        Label4->setText("Area Approx=");
        Label6->setText("Subintervals Used");
        m_companions.areaForm->setEnabled(true);
    } else {
        m_companions.areaForm->hide();
    }
    m_view->setHome();
    m_view->dropPendingWindow();
    CLEARTHEGRAPH();
    FRAME(m_state, PlotSurfaces{&m_window, nullptr, nullptr, nullptr, &m_lmap});
    if (mode >= modes::rectangular && mode <= modes::data) QApplication::processEvents();
    TrackBar1->setValue(1);
    TrackBar1Change();
    repaintPictures();
}

void TScreen1::setModeVisibility() {
    const char m = m_state.CHOICE;
    auto show = [this](const char* name, bool visible) {
        if (QAction* a = menuItem(name)) a->setVisible(visible);
    };
    auto showEnabled = [this](const char* name, bool visible) {
        if (QAction* a = menuItem(name)) {
            a->setVisible(visible);
            if (visible) a->setEnabled(true);
        }
    };
    show("Sequence1", m == modes::rectangular);
    show("Series1", m == modes::rectangular || m == modes::data || m == modes::integrals);
    for (const char* name : {"PlotData1", "DataTable1", "Features1"})
        showEnabled(name, m == modes::data);
    for (const char* name : {"Subintervals1", "AreaType1"})
        showEnabled(name, m == modes::integrals);
    show("Ray1", m == modes::polar);
    show("Zeros1", m == modes::rectangular || m == modes::data || m == modes::integrals);
    show("Sliders1", m != modes::integrals);
    show("FitData1", m == modes::data);
    m_calculus->setModeVisibility();
    Panel3->setVisible(m == modes::integrals);
    for (QFrame* p : ResultPanels)
        p->setVisible(m == modes::integrals);
    // The speed control in every mode: a fine subdivision need not be watched at 40 ms a point.
    Panel8->setVisible(true);
}

void TScreen1::CLEARLABELS() {
    for (QLabel* l : {Label1, Label3, Label4, Label5, Label6, Label7, Panel2})
        l->clear();
}

void TScreen1::CLEARTHEGRAPH() {
    m_basins = {};
    m_shape = {};
    m_view->plotCleared();
    for (const char* name : {"Select1", "Graphsize1", "Graph1"})
        if (QAction* a = menuItem(name)) a->setVisible(false);
    m_companions.dataForm->hide();

    const QSize client = m_client->size();
    if (m_window.width() != client.width() || m_window.height() != client.height() ||
        m_window.pixelRatio() != screenRatio())
        m_window.resize(std::max(1, client.width()), std::max(1, client.height()), m_state.PCOLOR,
                        screenRatio());
    m_window.setBrushColor(m_state.PCOLOR);
    m_window.fillRect({0, 0, m_window.width(), m_window.height()});
    FRAME(m_state, PlotSurfaces{&m_window, nullptr, nullptr, nullptr, &m_lmap}); // leaves the brush PCOLOR
    m_window.setFontSize(m_state.FONTSIZE);

    const State& s = m_state;
    layOutImage1(s.PCOLOR);
    m_drawn.clear();
    const int w = m_image1.width();
    const int h = m_image1.height();

    m_picmap.resize(w, h, s.PCOLOR);
    m_picmap.setBrushColor(s.PCOLOR);
    m_picmap.copyRect(m_destRect, m_image1, m_sourceRect, CopyMode::MergeCopy);

    m_lmap.resize(w + s.LMAPX, h + s.LMAPY, s.BCOLOR);
    m_lmap.setBrushColor(s.BCOLOR);
    m_lmap.copyRect(m_destRect, m_image1, m_sourceRect, CopyMode::MergeCopy);

    paintCaptionStrip();
    placeControls();
    placeSliders();

    drawGrid(m_state, m_image1);
    TICK(m_state, surfaces());
    AXES(m_state, m_image1);
    if (!m_state.GRAPHDRAWN) AXES(m_state, m_image1);
    QApplication::processEvents();
    repaintPictures();
}

void TScreen1::repaintPictures() {
    // The pictures are opaque widgets: repainting the window around them leaves their old
    // pixels on screen, so each is asked for itself.
    m_client->update();
    Image1->update();
    Image2->update();
}

void TScreen1::layOutImage1(Color fill) {
    const State& s = m_state;
    m_image1Rect = {s.FLEFT + 1, s.FHI + 1, s.FRIGHT - 1, s.FLO - 1};
    Image1->setGeometry(toQRect(m_image1Rect));
    const int w = std::max(1, m_image1Rect.width());
    const int h = std::max(1, m_image1Rect.height());
    // A fresh picture with a fresh canvas: the tick marks take the canvas's first pen width,
    // not the one the last drawing left.
    m_image1.restart(w, h, fill);
    m_image1.setBrushColor(fill);
    m_image1.setBrushStyle(BrushStyle::Solid);
    m_image1.setPenColor(fill);
    m_image1.rectangle({0, 0, w, h});
}

void TScreen1::paintCaptionStrip() {
    const State& s = m_state;
    // The strip yields to y numbers too wide for the room between it and the frame.
    const int overlap = std::max(0, widestYNumber(s, m_window) + 10 + 4 - 60);
    const int stripLeft = std::max(0, s.FLEFT - 100 - overlap);
    // Large captions need a wider strip, which grows to the left.
    const int stripWidth =
        s.view.captionFontSize > 0 ? std::max(40, s.view.captionFontSize * 4 / 3 + 10) : 40;
    const Rect strip{std::max(0, stripLeft - (stripWidth - 40)), s.FHI + 20, stripLeft + 40, s.FLO + 10};
    Image2->setGeometry(toQRect(strip));
    // With no room left to yield, an empty strip stands aside rather than cover the numbers.
    Image2->setVisible(!(s.VERTSTR.empty() && s.FLEFT - 100 - overlap < 0));
    const int w = std::max(1, strip.width());
    const int h = std::max(1, strip.height());
    m_image2.resize(w, h, s.PCOLOR, screenRatio());
    m_image2.setBrushColor(s.PCOLOR);
    m_image2.setBrushStyle(BrushStyle::Solid);
    m_image2.setPenColor(s.PCOLOR);
    m_image2.rectangle({0, 0, w, h});
    m_image2.setPenColor(s.DCOLOR);
    m_image2.setFontColor(s.COLORFONT);
    m_image2.setFontSize(s.view.captionFontSize > 0 ? s.view.captionFontSize : s.FONTSIZE);
    m_image2.setFontOrientation(900);
    m_image2.textOut(8, m_image2.textWidth(s.VERTSTR) / 2 + h / 2, s.VERTSTR);
    m_image2.setFontOrientation(0);
    Image2->update();
}

void TScreen1::placeCaptions() {
    const State& s = m_state;
    // The title ends just above the plot and the horizontal axis label starts under the
    // tick numbers; each is as high as its font needs, so no caption is clipped.
    const int titleHeight = std::max(28, Panel2->fontMetrics().height());
    Panel2->setGeometry(m_image1Rect.left, m_image1Rect.top - 2 - titleHeight, m_image1Rect.width(),
                        titleHeight);
    const int labelHeight = std::max(17, Panel9->fontMetrics().height() + 6); // a little air above
    Panel9->setGeometry(m_image1Rect.left, s.FLO + 25, m_image1Rect.width(), labelHeight);
    const int captionTop = std::max(s.FLO + 40, Panel9->geometry().bottom() + 3);
    Panel1->setGeometry(m_image1Rect.left, captionTop, std::max(200, m_image1Rect.width()), 38);
    Label1->resize(Panel1->width() - 20, 30);
}

void TScreen1::placeControls() {
    const State& s = m_state;
    placeCaptions();
    // The parameter captions keep their place under the formula caption unless that would
    // put them past the window's bottom edge (a small screen): then they sit on it, at most
    // as high as the formula's text (over the lower margin of its panel).
    // The client's own height lags behind a resize until its layout runs.
    const int lowest = height() - MainMenu1->height() - Panel10->height();
    const int underFormula = Panel1->y() + Label1->y() + Label1->fontMetrics().height() + 2;
    Panel10->move(40, std::max(underFormula, std::min(s.FLO + 110, lowest)));
    Panel10->raise();
    Panel3->move(s.FRIGHT + 15, s.FHI + 5);
    DrawBtn->setGeometry(s.FRIGHT + 25, s.FLO - 30, 150, 34);
    Draw2Btn->setGeometry(s.FRIGHT + 25, s.FLO - 74, 150, 34);
    fitReadout();
    // Under the integral results where they show, above the Draw button otherwise.
    int speedTop = s.FLO - 150 - 30;
    if (!Panel3->isHidden()) speedTop = std::max(speedTop, Panel3->geometry().bottom() + 6);
    Panel8->move(s.FRIGHT + 25, std::min(speedTop, Draw2Btn->y() - Panel8->height() - 4));
    Panel8->raise();
}

void TScreen1::viewOptionsChanged() {
    // The title and the horizontal caption in the captions' size (pixels for points).
    const int caption = m_state.view.captionFontSize;
    for (const auto& [label, standard] : {std::pair{Panel2, 23}, std::pair{Panel9, 24}}) {
        QFont f = label->font();
        f.setPixelSize(caption > 0 ? caption * 4 / 3 : standard);
        label->setFont(f);
    }
    if (!isVisible() || m_image1.isEmpty()) return;
    if (m_state.DRAWING) {
        m_layoutPending = true; // laid out when the Draw stops
        return;
    }
    layOutForSize();
}

void TScreen1::showReadout(const QString& text) {
    m_statusPanel->setText(text);
    fitReadout();
}

void TScreen1::fitReadout() {
    const State& s = m_state;
    const int left = s.FRIGHT + 25, top = DrawBtn->geometry().bottom() + 1 + 10;
    // As wide as a readout needs, but inside the window.
    const int room = width() - left - 4;
    const int usual = std::min(m_window.textWidth("x=-1.2345, y=-1.2345      "), room);
    // A word too long for the room (a number of 15 digits beside a narrow window) takes a
    // smaller font rather than be cut.
    QFont font = m_statusPanel->font();
    font.setPixelSize(18);
    for (; font.pixelSize() > 9; font.setPixelSize(font.pixelSize() - 1)) {
        const QFontMetrics metrics(font);
        int longest = 0;
        for (const QString& word : m_statusPanel->text().split(' '))
            longest = std::max(longest, metrics.horizontalAdvance(word));
        if (longest + 16 <= room) break;
    }
    if (font != m_statusPanel->font()) m_statusPanel->setFont(font);
    const int needed = m_statusPanel->fontMetrics().horizontalAdvance(m_statusPanel->text()) + 16;
    if (needed <= usual) {
        m_statusPanel->setWordWrap(false);
        StatusBar1->setGeometry(left, top, usual, 26);
        return;
    }
    // A longer text (a curve's name, more digits, a narrow window) takes more lines, never
    // running past the window's edge.
    m_statusPanel->setWordWrap(true);
    const int w = std::max(usual, std::min(needed, room));
    StatusBar1->setGeometry(left, top, w, std::max(26, m_statusPanel->heightForWidth(w - 16) + 8));
}

void TScreen1::Screen1Paint() {
    PTICK(m_state, m_window);
}

void TScreen1::showDrawSpeed(std::int32_t speed) {
    for (int position = TrackBar1->minimum(); position <= TrackBar1->maximum(); ++position)
        if (drawSpeedForPosition(position) == speed) TrackBar1->setValue(position);
    m_state.DRAWSPEED = speed;
}

void TScreen1::TrackBar1Change() {
    m_state.DRAWSPEED = drawSpeedForPosition(TrackBar1->value());
}

void TScreen1::Draw2BtnClick() {
    if (m_state.DRAWING) return;
    DrawGraph();
}

void TScreen1::DrawBtnClick() {
    m_state.DRAWING = !m_state.DRAWING;
}

void TScreen1::setDrawingState(bool drawing) {
    DrawBtn->setVisible(drawing);
    Draw2Btn->setEnabled(!drawing);
    for (QAction* a : m_plotCommands)
        a->setEnabled(!drawing);
}

void TScreen1::DrawGraph() {
    State& s = m_state;
    removeBasinsOfAnotherFunction();
    s.GRAPHDRAWN = true;
    s.FUNCTIONCALLED = true;
    s.DRAWING = true;
    setDrawingState(true);

    const int shown = m_showCount;
    m_inDrawGraph = true;
    const ModeCurveResult drawn = drawCurve();
    m_inDrawGraph = false;
    if (shown != m_showCount) {
        // A mode was chosen in the main window while the curve was drawn: the window
        // belongs to the new mode now.
        setDrawingState(false);
        return;
    }

    recordDrawnFormula(s);

    if (const auto& results = drawn.results) {
        Label19->setText(QString::fromStdString(results->Label19));
        Label3->setText(QString::fromStdString(results->Label3));
        Label5->setText(QString::fromStdString(results->Label5));
        Label6->setText(QString::fromStdString(results->Label6));
        Label7->setText(QString::fromStdString(results->Label7));
    }
    const WalkEnd& walked = drawn.walked;

    s.DRAWING = false;
    setDrawingState(false);
    writeFunctionCaption();
    SAVETHEGRAPH();
    s.GRAPHSAVED = true;
    if (s.FUNCERROR) {
        FIXTHEFUNCTION(s, m_ev, m_prompts);
        writeFunctionCaption();
    }
    if (walked.stalled || walked.refused) m_prompts.message(walked.message);
    QApplication::processEvents();
    DrawBtn->hide();
    s.DRAWING = false;
    Image1->update();
    // A zoom or pan asked for while the curve was drawn cancelled it; the window it asked
    // for shows now, with the curve whole.
    if (m_view->tracing()) m_view->Trace1Click(); // on to the curve just drawn
    if (drawn.results) {
        // After trace's point: the results are the news of this drawing.
        QStringList spoken;
        for (const QLabel* l : {Label18, Label3, Label4, Label5, Label6, Label7})
            if (!l->text().trimmed().isEmpty()) spoken << l->text().trimmed();
        announce(Image1, spoken.join(' '));
    }
    if (m_layoutPending) layOutForSize();
    if (const auto w = m_view->takePendingWindow()) {
        m_view->showWorldWindow(*w, false);
        saveAndMark();
    }
    Image1->setFocus(Qt::OtherFocusReason); // the keys go on with what was just drawn
}

ModeCurveResult TScreen1::drawCurve() {
    ModeCurveOptions options;
    options.sequence = sequenceOptions(m_state);
    const int shown = m_showCount;
    options.carryOn = [this, shown] { return shown == m_showCount; };
    options.record = &m_drawn;
    const ModeCurveResult drawn = drawModeCurve(m_state, m_ev, m_image1, m_host, options);
    Image1->update();
    return drawn;
}

void TScreen1::describe() {
    describePlot(*Image1, m_state, *m_statusPanel, curveShape());
}

const std::string& TScreen1::curveShape() {
    const auto& entries = m_drawn.entries();
    const WorldWindow window = worldWindowOf(m_state);
    if (m_shape.entries == entries.size() && m_shape.window == window) return m_shape.words;
    m_shape = {entries.size(), window, {}};
    for (auto e = entries.rbegin(); e != entries.rend() && m_shape.words.empty(); ++e)
        m_shape.words = curveShapeWords(m_state, *e);
    return m_shape.words;
}

void TScreen1::writeFunctionCaption() {
    m_shape = {}; // a new drawing
    Label1->setText(QString::fromStdString(functionCaption(m_state)));
    describe();
}

void TScreen1::Image1MouseMove(int x, int y) {
    if (m_state.DRAWING) return;
    if (m_view->dragTo(x, y)) return;
    m_image1.moveTo(x, y);
    if (m_view->traceTo(x, y)) {
        describe();
        return;
    }
    const WorldPoint p = UNSHAPE(m_state, x, y);
    showReadout(QString::fromStdString(pointerReadout(m_state.CHOICE, p.x, p.y, m_state.view.readoutDigits)));
    describe();
    QApplication::processEvents();
}

void TScreen1::closeEvent(QCloseEvent* event) {
    // Closing the window by its title bar leaves it like "&Exit" does.
    event->ignore();
    Exit1Click();
}

} // namespace ximo
