// The graph window's teaching commands: the integration rules compared and the basins of
// Newton-Raphson.
#include "ui/graph/TScreen1.h"

#include "codecs/gsl_quadrature.h"
#include "datatable/regression_working.h"
#include "datatable/residual_plot.h"
#include "numeric/newton_basins.h"
#include "numeric/rule_comparison.h"
#include "plot/plot_surface.h"
#include "ui/data/TDataForm.h"
#include "ui/numeric/TCompareForm.h"
#include "ui/qt/QImageView.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>

namespace ximo {

// Adds the commands Compare Methods, Plot Residuals and Basins to the finished menu bar and
// carries them out. The first two take their place next to existing items, and Plot Residuals
// follows the visibility and enabled state of Plot Data. The two commands that work on the formula
// go through formulaParses first, which reports an error and stops them. Basins paints over the
// plot, so it keeps the pixels from before and after in m_basins, from which
// removeBasinsOfAnotherFunction can take the strip away again.
void TScreen1::createTeachingMenus() {
    // "A&reaType" keeps its command as the first item of the menu it becomes.
    QAction* areaType = menuItem("AreaType1");
    auto* areaMenu = new QMenu(MainMenu1);
    areaMenu->setObjectName("AreaTypeMenu");
    addItem(areaMenu, "AreaChoices1", "&Area Choices", &TScreen1::AreaType1Click);
    addItem(areaMenu, "CompareMethods1", "Compare Methods", &TScreen1::CompareMethods1Click);
    areaType->setMenu(areaMenu);

    // "Plot Residuals" stands beside "&Plot Data" and is shown and enabled with it.
    QAction* plotData = menuItem("PlotData1");
    auto* residuals = new QAction("Plot Resi&duals", MainMenu1);
    residuals->setObjectName("PlotResiduals1");
    connect(residuals, &QAction::triggered, this, &TScreen1::PlotResiduals1Click);
    const QList<QAction*> bar = MainMenu1->actions();
    const qsizetype at = bar.indexOf(plotData);
    // insertAction places the new item before the given one, so the item after Plot Data is
    // passed; if Plot Data is last, null appends at the end.
    MainMenu1->insertAction(at + 1 < bar.size() ? bar[at + 1] : nullptr, residuals);
    residuals->setVisible(plotData->isVisible());
    connect(plotData, &QAction::visibleChanged, residuals,
            [plotData, residuals] { residuals->setVisible(plotData->isVisible()); });
    connect(plotData, &QAction::enabledChanged, residuals, &QAction::setEnabled);
    m_plotCommands.push_back(residuals);

    auto* zeros = MainMenu1->findChild<QMenu*>("Zeros1");
    m_plotCommands.push_back(addItem(zeros, "Basins1", "Basins", &TScreen1::Basins1Click));
}

bool TScreen1::formulaParses() {
    m_ev.PARSE(m_state.SFUNC, m_state.X);
    if (!m_ev.TOKENERROR) return true;
    m_prompts.message("The function " + m_state.SFUNC + " does not parse; correct it with Enter Function.");
    return false;
}

void TScreen1::CompareMethods1Click() {
    saveAndMark();
    if (!formulaParses()) return;
    const auto comparison = compareRules(m_state, &gaussKronrodIntegral);
    if (!comparison) {
        m_prompts.message("Compare Methods needs a number of subintervals from 1 to 2000.");
        return;
    }
    // Created at the first use and kept as a child of this window; later calls only give it a new
    // comparison.
    if (m_compare == nullptr) m_compare = new TCompareForm(this);
    m_compare->showComparison(*comparison);
    m_compare->show();
    m_compare->raise();
}

void TScreen1::Basins1Click() {
    if (!formulaParses()) return;
    std::vector<double> starts;
    starts.reserve(static_cast<std::size_t>(std::max(0, m_image1.width())));
    for (int px = 0; px < m_image1.width(); ++px)
        starts.push_back(UNSHAPE(m_state, px, 0).x);
    const Basins basins = newtonBasins(m_state, m_ev, starts);
    m_state.GRAPHDRAWN = true;
    // Must run before the plot is copied, or the old function's strip would be kept as if it were
    // background.
    removeBasinsOfAnotherFunction();
    QImage before = m_image1.image().copy();
    if (!m_basins.formula.empty()) {
        // Basins of the same function again: under them is what was under the first ones.
        QPainter under(&before);
        under.drawImage(QPoint(m_basins.rect.left, m_basins.rect.top), m_basins.before);
    }
    const Rect r = drawBasinStrip(basins, m_image1);
    const QRect area(r.left, r.top, r.width(), r.height());
    // Both pictures cover exactly the strip's rectangle, so their pixels can be compared one by
    // one later. The formula tells whose basins these are, and an empty one means that no strip is
    // remembered.
    m_basins = {m_state.SFUNC, r, before.copy(area), m_image1.image().copy(area)};
    saveAndMark();
    Image1->update();
}

// Puts back only the pixels that still look as the strip left them, so a curve drawn across it
// since then stays. If the copied area differs in size or format, nothing is restored and the
// record is simply dropped.
void TScreen1::removeBasinsOfAnotherFunction() {
    if (m_basins.formula.empty() || m_basins.formula == m_state.SFUNC) return;
    const Rect r = m_basins.rect;
    QImage now = m_image1.image().copy(QRect(r.left, r.top, r.width(), r.height()));
    if (now.size() == m_basins.after.size() && now.format() == m_basins.after.format()) {
        for (int y = 0; y < now.height(); ++y)
            for (int x = 0; x < now.width(); ++x)
                if (now.pixel(x, y) == m_basins.after.pixel(x, y))
                    now.setPixel(x, y, m_basins.before.pixel(x, y));
        m_image1.stretchDraw(r, now);
    }
    m_basins = {};
}

void TScreen1::PlotResiduals1Click() {
    if (m_state.DRAWING) return;
    std::vector<double> xs, ys;
    regressionPairs(m_companions.dataForm->table(), m_state.REGXCOL, m_state.REGYCOL, xs, ys);
    // Nothing is marked as drawn or saved when the regression's columns give no residuals; the
    // user gets the message instead.
    if (!plotResiduals(m_state, regressionWorking(std::move(xs), std::move(ys)), m_image1)) {
        m_prompts.message(
            "There are no residuals to plot: the regression's columns need two rows with numbers "
            "and at least two different x values.");
        return;
    }
    m_state.GRAPHDRAWN = true;
    saveAndMark();
    Image1->update();
}

} // namespace ximo
