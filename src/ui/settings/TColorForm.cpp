// The colours window.
#include "ui/settings/TColorForm.h"

#include "settings/drawing_colors.h"
#include "state/state.h"
#include "ui/qt/QPainterCanvas.h"
#include "ui/widgets/GraphRedraw.h"

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace ximo {

// Writes the chosen colours into the shared State and has the graph window follow through
// GraphRedraw. The dialog buttons share one path: chooseColorFor changes one State field,
// ColorDialog1Close does the common steps, and then comes the redrawing which that colour needs.
// SAVETHEGRAPH is called again after such redrawing, since the common steps call it before the
// axes are drawn.
TColorForm::TColorForm(State& s, Prompts& prompts, GraphRedraw& screen)
    : QWidget(screen.graphWindow(), Qt::Tool), m_state(s), m_prompts(prompts), m_screen(screen) {
    setObjectName("ColorForm");
    setWindowTitle("Drawing Colors");

    // A mid-grey panel, so that every preset can be read in its own colour, white included.
    auto* presets = new QFrame(this);
    presets->setObjectName("PresetPanel");
    presets->setStyleSheet("QFrame#PresetPanel { background-color: #A4A0A0; }");
    auto* presetLayout = new QVBoxLayout(presets);
    Label1 = new QLabel("Graph Color", presets);
    Label1->setObjectName("Label1");
    presetLayout->addWidget(Label1);
    const char* const captions[] = {"Blue", "Green", "Purple", "Red", "Lime", "White (Erase)"};
    // A scratch State filled by COLORS supplies the preset colours, so the colours in use are left
    // alone while the window is built.
    State presetColors;
    COLORS(presetColors);
    // n counts from 1, as the object names and RadioButtonClick do, and the arrays from 0: n = 6
    // takes captions[5] and DRAWCOLOR[5], so both must keep the same order.
    for (int n = 1; n <= 6; ++n) {
        auto* b = new QRadioButton(captions[n - 1], presets);
        b->setObjectName(QString("RadioButton%1").arg(n));
        QFont f = b->font();
        f.setBold(true);
        b->setFont(f);
        b->setStyleSheet(
            QString("color: %1;").arg(toQColor(presetColors.DRAWCOLOR[std::size_t(n - 1)]).name()));
        presetLayout->addWidget(b);
        // clicked comes only from the user, so checking the first button below changes no colour.
        // It also comes when the marked preset is pressed again, which brings that preset back
        // after Others.
        connect(b, &QRadioButton::clicked, this, [this, n] { RadioButtonClick(n); });
        RadioButtons[std::size_t(n - 1)] = b;
    }
    RadioButtons[0]->setChecked(true);

    auto button = [this](const char* name, const char* caption, void (TColorForm::*handler)()) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, handler);
        return b;
    };
    Others = button("Others", "Others", &TColorForm::OthersClick);
    AxesBtn = button("AxesBtn", "Axes Color", &TColorForm::AxesBtnClick);
    TickBtn = button("TickBtn", "TickMarks", &TColorForm::TickBtnClick);
    FontBtn = button("FontBtn", "FontColor", &TColorForm::FontBtnClick);
    BackBtn = button("BackBtn", "BackGround", &TColorForm::BackBtnClick);
    CloseBtn = button("CloseBtn", "Close", &TColorForm::CloseBtnClick);
    CloseBtn->setDefault(true);

    auto* layout = new QGridLayout(this);
    layout->addWidget(presets, 0, 0, 6, 1);
    int row = 0;
    for (QPushButton* b : {Others, AxesBtn, TickBtn, FontBtn, BackBtn, CloseBtn})
        layout->addWidget(b, row++, 1);
}

// Differs from a bare SAVETHEGRAPH call by also setting GRAPHSAVED.
void TColorForm::saveMarked() {
    m_screen.SAVETHEGRAPH();
    m_state.GRAPHSAVED = true;
}

// Runs after the colour dialog whether or not a colour was chosen. The final processEvents lets
// pending repaints happen before the caller draws more.
void TColorForm::ColorDialog1Close() {
    m_screen.SAVETHEGRAPH();
    m_screen.redrawAxes();
    update();
    QApplication::processEvents();
}

void TColorForm::RadioButtonClick(int n) {
    choosePresetColor(m_state, n);
    m_screen.SAVETHEGRAPH();
}

void TColorForm::OthersClick() {
    chooseColorFor(m_state, m_state.DCOLOR, m_prompts);
    ColorDialog1Close();
    m_screen.SAVETHEGRAPH();
}

void TColorForm::AxesBtnClick() {
    chooseColorFor(m_state, m_state.COLORAXES, m_prompts);
    ColorDialog1Close();
    m_screen.redrawAxes();
    QApplication::processEvents();
    saveMarked();
}

void TColorForm::TickBtnClick() {
    chooseColorFor(m_state, m_state.COLORTICK, m_prompts);
    ColorDialog1Close();
    m_screen.redrawFrame();
    m_screen.SAVETHEGRAPH();
}

void TColorForm::FontBtnClick() {
    chooseColorFor(m_state, m_state.COLORFONT, m_prompts);
    ColorDialog1Close();
    m_screen.showCaptionsInFontColor();
    saveMarked();
}

void TColorForm::BackBtnClick() {
    // DRAWSPEED stays 0 through the dialog and the redrawing, and is 3 afterwards whatever it was
    // before; an early return in between would leave it at 0.
    m_state.DRAWSPEED = 0;
    const bool changed = chooseColorFor(m_state, m_state.BCOLOR, m_prompts);
    ColorDialog1Close();
    // Without a new colour the plot is not rebuilt, and only the common steps and the last
    // redrawAxes run.
    if (changed) {
        m_screen.rebuildBackground();
        saveMarked();
        QApplication::processEvents();
        // The graph again on the new background; an empty plot stays empty.
        if (m_state.GRAPHDRAWN) m_screen.Draw2BtnClick();
    }
    m_state.DRAWSPEED = 3;
    m_screen.redrawAxes();
}

void TColorForm::CloseBtnClick() {
    hide();
    // The area under the hidden window is repainted first, so that the axes are drawn and the
    // graph is stored after it.
    QApplication::processEvents();
    m_screen.redrawAxes();
    saveMarked();
}

} // namespace ximo
