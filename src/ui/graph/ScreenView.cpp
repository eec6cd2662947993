// The graph window's "Vie&w" menu.
#include "ui/graph/ScreenView.h"

#include "settings/view_options.h"
#include "ui/graph/TScreen1.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QSettings>
#include <QString>

#include <cstddef>
#include <utility>

namespace ximo {

namespace {
// Where the settings keep each option.
constexpr const char* lineWidthKey = "view/lineWidth";
constexpr const char* numberSizeKey = "view/numberSize";
constexpr const char* captionSizeKey = "view/captionSize";
constexpr const char* gridKey = "view/grid";
constexpr const char* fineGridKey = "view/fineGrid";
constexpr const char* digitsKey = "view/readoutDigits";

// A key missing from the settings leaves the option at the default ViewOptions gives it. The
// settings can hold any number, so the result passes through offeredView, as in setOptions.
ViewOptions rememberedView() {
    const QSettings settings;
    ViewOptions v;
    v.lineWidth = settings.value(lineWidthKey, v.lineWidth).toInt();
    v.tickFontSize = settings.value(numberSizeKey, v.tickFontSize).toInt();
    v.captionFontSize = settings.value(captionSizeKey, v.captionFontSize).toInt();
    v.majorGrid = settings.value(gridKey, v.majorGrid).toBool();
    v.minorGrid = settings.value(fineGridKey, v.minorGrid).toBool();
    v.readoutDigits = settings.value(digitsKey, v.readoutDigits).toInt();
    return offeredView(v);
}

// Writes the six keys that rememberedView reads; an option added to one has to be added to the
// other, or it is lost between sessions.
void remember(const ViewOptions& v) {
    QSettings settings;
    settings.setValue(lineWidthKey, v.lineWidth);
    settings.setValue(numberSizeKey, v.tickFontSize);
    settings.setValue(captionSizeKey, v.captionFontSize);
    settings.setValue(gridKey, v.majorGrid);
    settings.setValue(fineGridKey, v.minorGrid);
    settings.setValue(digitsKey, v.readoutDigits);
}

// Size 0 stands for the standard size; 12 gives "&12 Points", with 1 as its key in the menu.
QString sizeCaption(int size) {
    return size == 0 ? QString("&Standard") : QString("&%1 Points").arg(size);
}
} // namespace

// Sets the state directly instead of calling setOptions, whose showState needs the actions that
// createMenu has not made yet.
ScreenView::ScreenView(TScreen1& screen) : QObject(&screen), m_screen(screen) {
    m_screen.m_state.view = rememberedView();
}

// One method serves four options: field is the member of ViewOptions that the items set, and
// m_choices keeps it beside each item for showState.
void ScreenView::addChoices(QMenu* menu, const char* name,
                            const std::vector<std::pair<int, QString>>& choices, int ViewOptions::*field) {
    auto* group = new QActionGroup(menu);
    for (const auto& [value, caption] : choices) {
        QAction* a = menu->addAction(caption);
        a->setObjectName(QString("%1%2").arg(name).arg(value));
        a->setCheckable(true);
        group->addAction(a);
        m_choices.push_back({a, field, value});
        // value is copied into the lambda, since it is a binding into choices, a list that is gone
        // once createMenu returns.
        connect(a, &QAction::triggered, this, [this, field, value = value] {
            // Starts from the options of the moment of the click, so the other fields keep what
            // was chosen since the menu was made.
            ViewOptions v = m_screen.m_state.view;
            v.*field = value;
            setOptions(v);
        });
    }
}

void ScreenView::createMenu(QWidget* bar) {
    TScreen1& w = m_screen;
    QMenu* view = w.addSubmenu(bar, "View1", "Vie&w");
    m_projector = w.addItem(view, "Projector1", "&Projector", nullptr);
    m_projector->setCheckable(true);
    connect(m_projector, &QAction::triggered, this, [this](bool on) {
        const ViewOptions& v = m_screen.m_state.view;
        // The options from before the preset are not kept, so turning it off goes to standardSizes
        // and not back to them.
        setOptions(on ? projectorView(v) : standardSizes(v));
    });
    w.addSeparator(view, "N8");

    std::vector<std::pair<int, QString>> widths;
    for (int px : viewLineWidths)
        widths.emplace_back(px, QString("&%1 pixel%2").arg(px).arg(px == 1 ? "" : "s"));
    addChoices(w.addSubmenu(view, "LineWidth1", "Line &Width"), "LineWidth", widths, &ViewOptions::lineWidth);
    std::vector<std::pair<int, QString>> numbers, captions, digits;
    for (int size : viewNumberSizes)
        numbers.emplace_back(size, sizeCaption(size));
    for (int size : viewCaptionSizes)
        captions.emplace_back(size, sizeCaption(size));
    addChoices(w.addSubmenu(view, "NumberSize1", "&Number Size"), "NumberSize", numbers,
               &ViewOptions::tickFontSize);
    addChoices(w.addSubmenu(view, "CaptionSize1", "&Caption Size"), "CaptionSize", captions,
               &ViewOptions::captionFontSize);

    m_grid = w.addItem(view, "Grid1", "&Grid", nullptr);
    m_fineGrid = w.addItem(view, "FineGrid1", "&Fine Grid", nullptr);
    for (QAction* grid : {m_grid, m_fineGrid}) {
        grid->setCheckable(true);
        connect(grid, &QAction::triggered, this, [this] {
            ViewOptions v = m_screen.m_state.view;
            // Both grid items share this handler, so it reads both check marks whichever was
            // clicked.
            v.majorGrid = m_grid->isChecked();
            v.minorGrid = m_fineGrid->isChecked();
            setOptions(v);
        });
    }
    w.addSeparator(view, "N9");
    // Paired with viewReadoutDigits by position: the order has to match, and a fourth value there
    // would read past this array.
    const QString digitCaptions[] = {"&4 Decimals", "&8 Significant Digits", "1&5 Significant Digits"};
    for (std::size_t i = 0; i < viewReadoutDigits.size(); ++i)
        digits.emplace_back(viewReadoutDigits[i], digitCaptions[i]);
    addChoices(w.addSubmenu(view, "ReadoutDigits1", "&Readout"), "ReadoutDigits", digits,
               &ViewOptions::readoutDigits);
    connect(view, &QMenu::aboutToShow, this, &ScreenView::showState);
    showState();
}

// setChecked emits toggled but not triggered, so the marks set here do not run the handlers and
// lead back into setOptions.
void ScreenView::showState() {
    const ViewOptions& v = m_screen.m_state.view;
    for (const Choice& c : m_choices)
        c.action->setChecked(v.*c.field == c.value);
    m_grid->setChecked(v.majorGrid);
    m_fineGrid->setChecked(v.minorGrid);
    // The projector preset has no flag of its own: its mark is worked out from the options each
    // time.
    m_projector->setChecked(isProjectorView(v));
}

// What offeredView returns is stored and remembered, not v itself. The window is told last, when
// state, settings and check marks agree.
void ScreenView::setOptions(const ViewOptions& v) {
    m_screen.m_state.view = offeredView(v);
    remember(m_screen.m_state.view);
    showState();
    m_screen.viewOptionsChanged();
}

} // namespace ximo
