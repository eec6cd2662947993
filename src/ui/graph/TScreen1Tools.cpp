// The graph window's side of the sliders, series and colours windows: opening them, a
// slider step on the plot, and the redraws that the colour commands ask for.
#include "ui/graph/TScreen1.h"

#include "graph/sliders.h"
#include "plot/ticks.h"
#include "ui/graph/CompanionPlacement.h"
#include "ui/qt/QImageView.h"
#include "ui/series/TSeriesForm.h"
#include "ui/settings/TColorForm.h"
#include "ui/sliders/TSliderFm.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>

namespace ximo {

void TScreen1::Colors1Click() {
    saveAndMark();
    placeCompanion(*this, *m_companions.colorForm);
    m_companions.colorForm->show();
    m_companions.colorForm->raise();
    m_companions.colorForm->activateWindow();
}

void TScreen1::Series1Click() {
    saveAndMark();
    placeCompanion(*this, *m_companions.seriesForm);
    m_companions.seriesForm->open();
}

void TScreen1::Sliders1Click() {
    placeCompanion(*this, *m_companions.sliderFm);
    m_companions.sliderFm->open();
}

std::string TScreen1::slideParameter(int row, int value, bool erase) {
    // "Fast": the slider draws without pauses and leaves the speed there.
    TrackBar1->setValue(3);
    const SliderStepResult step = ximo::slideParameter(m_state, m_ev, row, value, erase, surfaces(), m_host);
    const std::string& caption = step.caption;
    QLabel* const captions[] = {Label3, Label4, Label5, Label6};
    captions[row]->setText(QString::fromStdString(caption));
    // The results panel that holds Label3..Label6 shows in modes::integrals only, where there are no
    // sliders: the parameter's own label under the plot shows the value in every mode.
    ParamLabels[std::size_t(row)]->setText(QString::fromStdString(caption));
    Image1->update();
    update();
    if (step.walked.stalled || step.walked.refused) m_prompts.message(step.walked.message);
    return caption;
}

void TScreen1::showParameterLabels(const ParameterLabels& labels) {
    for (std::size_t i = 0; i < labels.size(); ++i)
        if (labels[i]) ParamLabels[i]->setText(QString::fromStdString(*labels[i]));
    update();
}

void TScreen1::redrawAxes() {
    TICK(m_state, surfaces());
    AXES(m_state, m_image1);
    Image1->update();
    update();
}

void TScreen1::redrawFrame() {
    FRAME(m_state, surfaces());
    redrawAxes();
    QApplication::processEvents();
}

void TScreen1::showTitle() {
    QFont f = Panel2->font();
    f.setPixelSize(int(m_state.FONTSIZE * 96 / 72));
    Panel2->setFont(f);
    Panel2->setStyleSheet(QString("color: %1;").arg(toQColor(m_state.COLORFONT).name()));
    Panel2->setText(QString::fromStdString(m_state.TITLE));
    placeCaptions();
}

void TScreen1::showHorizontalCaption() {
    Panel9->setStyleSheet(QString("color: %1;").arg(toQColor(m_state.COLORFONT).name()));
    QFont f = Panel9->font();
    f.setPixelSize(24);
    Panel9->setFont(f);
    Panel9->setText(QString::fromStdString(m_state.HORSTR));
    placeCaptions();
}

void TScreen1::showCaptionsInFontColor() {
    m_window.setFontColor(m_state.COLORFONT);
    redrawAxes();
    showTitle();
    QApplication::processEvents();
    paintCaptionStrip();
    showHorizontalCaption();
}

void TScreen1::rebuildBackground() {
    const State& s = m_state;
    layOutImage1(s.BCOLOR);
    m_drawn.clear();
    m_window.setPenColor(s.DCOLOR);
    m_window.setFontColor(s.COLORFONT);
    m_window.setFontSize(18);
    paintCaptionStrip();
    showHorizontalCaption();
    redrawAxes();
    unsetCursor();
}

void TScreen1::resetDrawSpeed() {
    TrackBar1->setValue(1);
}

void TScreen1::placeSliders() {
    TSliderFm* sliders = m_companions.sliderFm;
    sliders->hide();
    sliders->eraseBox()->setChecked(true);
    sliders->move(m_client->mapToGlobal(QPoint(DrawBtn->x(), Image1->y() + 40)));
}

void TScreen1::hideToolWindows() {
    // Windows of their own are not hidden with their parent.
    m_companions.sliderFm->hide();
    m_companions.seriesForm->hide();
    m_companions.colorForm->hide();
}

} // namespace ximo
