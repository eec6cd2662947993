// The graph window's menu bar and its commands.
#include "ui/graph/TScreen1.h"

#include "datatable/data_plot.h"
#include "graph/readout.h"
#include "numeric/method_prompts.h"
#include "numeric/newton.h"
#include "plot/captions.h"
#include "plot/plot_surface.h"
#include "plot/previous_functions.h"
#include "plot/rays.h"
#include "plot/ticks.h"
#include "settings/function_editor.h"
#include "settings/settings.h"
#include "ui/data/TDataForm.h"
#include "ui/graph/ScreenCalculus.h"
#include "ui/graph/ScreenPictures.h"
#include "ui/graph/ScreenSound.h"
#include "ui/graph/ScreenView.h"
#include "ui/graph/ScreenZoom.h"
#include "ui/graph/SequenceMenu.h"
#include "ui/graph/THelp1Dlg.h"
#include "ui/lists/TFuncList.h"
#include "ui/lists/TNewtList.h"
#include "ui/numeric/TAreaForm.h"
#include "ui/qt/QImageView.h"
#include "ui/settings/TFeature1.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QScreen>
#include <QSettings>
#include <QShortcut>
#include <QShortcutEvent>
#include <QUrl>

#include <cstdlib>

namespace ximo {

namespace {
// Builds the graph window's menu bar and carries out the commands chosen from it. createMenus
// creates named actions through addSubmenu, addItem and addSeparator, and menuItem finds them
// again by those names, so a name is part of the contract between the menus and the code that
// looks them up. The handlers work on the shared m_state: many pass it with m_prompts to a routine
// that asks for a value, then redraw the plot or call saveAndMark to compose the full graph again.
// The helpers at the top keep one key from having two owners on the bar.
bool sameAsMnemonic(const QString& caption, const char* shortcut) {
    // "&File" has the mnemonic Alt+F and so equals the shortcut "Alt+F"; "Ser&ies" has Alt+I,
    // which differs from its shortcut Alt+S.
    return QKeySequence::mnemonic(caption) == QKeySequence(QString::fromLatin1(shortcut));
}

// A menu-bar item's own shortcut wins over another item's accelerator on the same key
// ("Ser&ies" has Alt+S): Qt would call such a pair ambiguous and run neither, handing the
// key to either owner in turn, so the filter watches both the item and the menu bar.
class ShortcutFirst : public QObject {
  public:
    // The item is the filter's parent, so the filter is destroyed with the item and needs no other
    // owner.
    ShortcutFirst(QAction* item, QMenuBar* bar) : QObject(item), m_item(item) {
        item->installEventFilter(this);
        bar->installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::Shortcut) return false;
        const auto* key = static_cast<QShortcutEvent*>(event);
        // The item's shortcut and state are read at the time of the key press. While the item is
        // hidden or disabled the event passes on, so another owner of the key can still answer it.
        if (key->key() != m_item->shortcut() || !m_item->isVisible() || !m_item->isEnabled()) return false;
        // Returning true after the trigger swallows the event; otherwise Qt would go on to handle
        // the same key press for its other owner.
        m_item->trigger();
        return true;
    }

  private:
    QAction* m_item;
};

// The menu bar takes the accelerator key of every item, shown or hidden: a hidden item with
// the letter of a shown one would make that key ambiguous, and Qt would run neither. A
// hidden item of the bar therefore holds no letter; it gets its letter back when shown.
void keepLetterOnlyWhileShown(QAction* item) {
    // The caption with its letter is taken once, here. A text set on the item later is replaced by
    // this one at the next change of visibility.
    const QString caption = item->text();
    if (!caption.contains('&')) return;
    QString plain = caption;
    plain.remove('&');
    auto update = [item, caption, plain] { item->setText(item->isVisible() ? caption : plain); };
    QObject::connect(item, &QAction::visibleChanged, item, update);
    // Applied at once as well, because an item already hidden, such as Draw1, sends no signal
    // until it is shown.
    update();
}
} // namespace

// The menu and its action get the same name, so the submenu can be found either as a QMenu or,
// through menuItem, as a QAction. A null shortcut leaves the caption's letter as the only key. A
// shortcut equal to that letter, such as Alt+F for "&File", is not bound again.
QMenu* TScreen1::addSubmenu(QWidget* parent, const char* name, const char* caption, const char* shortcut) {
    auto* menu = new QMenu(QString::fromUtf8(caption), parent);
    menu->setObjectName(name);
    menu->menuAction()->setObjectName(name);
    parent->addAction(menu->menuAction());
    if (shortcut != nullptr && !sameAsMnemonic(menu->title(), shortcut)) {
        // A submenu's own key opens it from the menu bar.
        auto* sc = new QShortcut(QKeySequence(QString::fromLatin1(shortcut)), this);
        connect(sc, &QShortcut::activated, this, [this, menu] {
            QAction* action = menu->menuAction();
            if (!action->isVisible() || !action->isEnabled()) return;
            // Only a menu that stands directly on the bar can be opened this way; for a nested one
            // the key does nothing.
            if (MainMenu1->actions().contains(action)) MainMenu1->setActiveAction(action);
        });
    }
    return menu;
}

// The handler may be null, as for "Normal1": the item then exists by name, but choosing it calls
// nothing from here. Inside a submenu a given shortcut is set as it is; on the bar it is compared
// with the caption's letter first.
QAction* TScreen1::addItem(QWidget* parent, const char* name, const char* caption,
                           void (TScreen1::*handler)(), const char* shortcut) {
    auto* action = new QAction(QString::fromUtf8(caption), parent);
    action->setObjectName(name);
    // In the menu bar the accelerator letter already answers Alt+letter; a second binding
    // of the same key would make both ambiguous.
    const bool onBar = parent == MainMenu1;
    if (shortcut != nullptr && !(onBar && sameAsMnemonic(action->text(), shortcut))) {
        action->setShortcut(QKeySequence(QString::fromLatin1(shortcut)));
        // On the bar only a shortcut that differs from the item's letter gets this far, as Alt+S
        // does for "Ser&ies"; another item's letter may be the same key, so the filter decides.
        if (onBar) new ShortcutFirst(action, MainMenu1);
    }
    if (handler != nullptr) connect(action, &QAction::triggered, this, handler);
    parent->addAction(action);
    return action;
}

void TScreen1::addSeparator(QWidget* parent, const char* name) {
    auto* action = new QAction(parent);
    action->setSeparator(true);
    action->setObjectName(name);
    parent->addAction(action);
}

// The search goes down through the submenus, since these are children of the bar, and gives the
// first match or null. Names should therefore be unique across the whole bar.
QAction* TScreen1::menuItem(const QString& name) const {
    const auto all = MainMenu1->findChildren<QAction*>(name);
    return all.isEmpty() ? nullptr : all.front();
}

// The helpers used here, m_pictures, m_view, m_viewMenu and m_calculus, must exist before this
// runs, since each adds its own items. The order of the calls is the order of the items on the
// screen.
void TScreen1::createMenus() {
    MainMenu1 = menuBar();
    MainMenu1->setObjectName("MainMenu1");
    // Keeps the bar inside the window even on a desktop that would move it into a global menu.
    MainMenu1->setNativeMenuBar(false);
    QWidget* bar = MainMenu1;

    QMenu* file = addSubmenu(bar, "File1", "&File", "Alt+F");
    addItem(file, "ListFunctionvalues1", "&List Function values", &TScreen1::ListFunctionvalues1Click);
    addItem(file, "PreviousFunctions1", "Pre&vious Functions", &TScreen1::PreviousFunctions1Click);
    addSeparator(file, "N5");
    m_pictures->addOpenItem(file);
    m_pictures->addSaveMenu(file);
    addSeparator(file, "N3");
    m_pictures->addPrintItems(file);
    addItem(file, "Exit1", "&Exit", &TScreen1::Exit1Click);

    QMenu* edit = addSubmenu(bar, "Edit1", "&Edit");
    m_pictures->addClipboardItems(edit);
    addSeparator(edit, "N2");
    addItem(edit, "Parameters1", "P&arameters", &TScreen1::Parameters1Click);
    addItem(edit, "Domain1", "&Domain", &TScreen1::Domain1Click);
    addItem(edit, "Stepsize1", "&Stepsize", &TScreen1::Stepsize1Click);
    addItem(edit, "Colors1", "Co&lors", &TScreen1::Colors1Click);
    addItem(edit, "GraphTitle", "&Graph Title", &TScreen1::GraphTitle1Click);
    QMenu* size = addSubmenu(edit, "Graphsize1", "G&raph Size");
    addItem(size, "Normal1", "Normal", nullptr);
    addItem(size, "N80Normal1", "80% of Normal", nullptr);
    addItem(size, "N60Normal1", "60% of Normal", nullptr);
    addItem(edit, "Graph1", "Gr&aph", &TScreen1::Graph1Click);
    addSeparator(edit, "N4");
    addItem(edit, "Select1", "Select", nullptr);
    m_view->createMenu(edit);
    addItem(edit, "ClearScreen1", "&Clear Screen", &TScreen1::ClearScreen1Click);

    QMenu* function = addSubmenu(bar, "Function1", "F&unction", "Alt+U");
    addItem(function, "EnterFunction", "Enter Function", &TScreen1::Function1Click);

    QAction* draw = addItem(bar, "Draw1", "&Draw", nullptr, "Alt+D");
    draw->setVisible(false);

    m_sequence = new SequenceMenu(m_state, addSubmenu(bar, "Sequence1", "Se&quence"));

    QMenu* axes = addSubmenu(bar, "Axes1", "&Axes");
    addItem(axes, "ChangeAxes1", "&Change Axes", &TScreen1::ChangeAxes1Click);
    addItem(axes, "DrawAxes1", "&Draw Axes", &TScreen1::DrawAxes1Click);
    addItem(axes, "LabelAxes1", "&Label Axes", &TScreen1::LabelAxes1Click);

    QMenu* vert = addSubmenu(bar, "Vert1", "&Vert", "Alt+V");
    addItem(vert, "VerticalLine", "Vertical Line", &TScreen1::Vert1Click);

    QMenu* ray = addSubmenu(bar, "Ray1", "&Ray", "Alt+R");
    addItem(ray, "DrawRay1", "Draw Ray", &TScreen1::Ray1Click);

    addItem(bar, "PlotData1", "&Plot Data", &TScreen1::PlotData1Click, "Alt+P");

    QMenu* table = addSubmenu(bar, "DataTable1", "Da&ta Table", "Alt+T");
    addItem(table, "OpenDataTable1", "Open Data Table", &TScreen1::DataTable1Click);

    QMenu* features = addSubmenu(bar, "Features1", "Featu&res");
    addItem(features, "SetFeatures1", "Set Features", &TScreen1::Features1Click);

    QMenu* intervals = addSubmenu(bar, "Subintervals1", "Su&bintervals");
    addItem(intervals, "MenuItem1", "Number of Intervals", &TScreen1::Subintervals1Click);

    addItem(bar, "AreaType1", "A&reaType", &TScreen1::AreaType1Click);

    QMenu* zeros = addSubmenu(bar, "Zeros1", "&Zeros", "Alt+Z");
    addItem(zeros, "InitZeros", "Init Zeros", &TScreen1::InitialValue1Click);

    QAction* calc = addItem(bar, "Calc1", "&Calc", &TScreen1::Calc1Click, "Alt+C");
    calc->setToolTip("Launch Calculator.app");
    addItem(bar, "Series1", "Ser&ies", &TScreen1::Series1Click, "Alt+S");
    addItem(bar, "MathSite1", "&MathSite", &TScreen1::MathSite1Click, "Alt+M");
    addItem(bar, "Sliders1", "S&liders", &TScreen1::Sliders1Click);
    m_viewMenu->createMenu(bar);
    addItem(bar, "XimoHelp1", "Ximo&Help", &TScreen1::XimoHelp1Click);
    QAction* none = addItem(bar, "none", "none", nullptr);
    none->setVisible(false);
    none->setEnabled(false);

    // While a curve is drawn, commands that would clear or redraw the plot wait.
    for (const char* name :
         {"OpenGraph1", "PasteGraph1", "Colors1", "ClearScreen1", "ChangeAxes1", "DrawAxes1", "VerticalLine",
          "DrawRay1", "PlotData1", "Sliders1", "InitZeros", "MenuItem1", "AreaType1"})
        m_plotCommands.push_back(menuItem(name));
    // Must follow the items above, because it looks up AreaType1, PlotData1 and Zeros1 by name,
    // and must come before the loop below, so that the item it puts on the bar is covered too:
    // "Plot Resi&duals" and "&Draw" both claim Alt+D.
    createTeachingMenus();
    m_calculus->createMenu(MainMenu1);
    for (QAction* item : MainMenu1->actions())
        keepLetterOnlyWhileShown(item);
}

// Composes the full graph from the present plot and then records that this was done. Commands that
// open another window call it first, so the composed picture shows the plot as it was at that
// moment.
void TScreen1::saveAndMark() {
    SAVETHEGRAPH();
    m_state.GRAPHSAVED = true;
}

void TScreen1::ListFunctionvalues1Click() {
    saveAndMark();
    m_companions.funcList->NFILENAME.clear();
    m_companions.funcList->showFor(m_state.CHOICE);
}

void TScreen1::PreviousFunctions1Click() {
    m_state.FBTN = 1;
    // The label changes only when DISPLAYFUNCS returns a caption; without one the old text stays.
    if (const auto caption = DISPLAYFUNCS(m_state, m_prompts))
        Label1->setText(QString::fromStdString(*caption));
}

// Hides the window instead of destroying it, so the same object can be shown again for the next
// mode. The flags that describe the present graph are cleared first.
void TScreen1::Exit1Click() {
    State& s = m_state;
    s.GRAPHSAVED = false;
    s.GRAPHDRAWN = false;
    // Leaving stops a drawing in progress, and any sound.
    s.DRAWING = false;
    m_sound->stop();
    // An empty plot makes resizeEvent and redrawFromRecord return early and SAVETHEGRAPH skip its
    // composing, so nothing is laid out or composed until the plot has a size again.
    m_image1.resize(0, 0);
    Image1->update();
    s.FUNCTIONCALLED = false;
    if (s.CHOICE == modes::integrals) m_companions.areaForm->hide();
    Label2->clear();
    s.STATSCALLED = false;
    s.REGRESSING = false;
    hideToolWindows();
    hide();
    if (m_mainWindow != nullptr) {
        m_mainWindow->show();
        m_mainWindow->raise();
        m_mainWindow->activateWindow();
    }
}

void TScreen1::Parameters1Click() {
    // CHANGEPARAMETERS returns one optional caption for each parameter, and only those present are
    // written to the labels.
    showParameterLabels(CHANGEPARAMETERS(m_state, m_ev, m_prompts));
}

void TScreen1::Domain1Click() {
    CHANGEDOMAIN(m_state, m_ev, m_prompts);
}

void TScreen1::Stepsize1Click() {
    CHANGESTEP(m_state, m_ev, m_prompts);
}
void TScreen1::GraphTitle1Click() {
    CHANGETITLE(m_state, m_prompts);
    SAVETHEGRAPH();
    showTitle();
}
void TScreen1::Graph1Click() {}

void TScreen1::ClearScreen1Click() {
    m_state.GRAPHSAVED = false;
    m_state.GRAPHDRAWN = false;
    CLEARTHEGRAPH();
}

void TScreen1::Function1Click() {
    CHANGEFUNC(m_state, m_ev, m_prompts);
    writeFunctionCaption();
    Image1->setFocus(Qt::OtherFocusReason);
}

void TScreen1::ChangeAxes1Click() {
    CHANGEAXES(m_state, m_ev, m_prompts, m_state.SEQUENCE);
    // Curves drawn for the old ranges would not fit the new axes, so the plot is cleared when the
    // ranges have changed and left alone otherwise.
    if (m_state.AXESCHANGED) {
        CLEARTHEGRAPH();
        AXES(m_state, m_image1);
    }
    AXES(m_state, m_image1);
    QApplication::processEvents();
    repaintPictures();
}

void TScreen1::DrawAxes1Click() {
    TICK(m_state, surfaces());
    AXES(m_state, m_image1);
    saveAndMark();
    QApplication::processEvents();
    repaintPictures();
}

void TScreen1::LabelAxes1Click() {
    // The captions are painted again only when LABELTHEAXES reports a change, while the full graph
    // is composed in both cases.
    if (LABELTHEAXES(m_state, m_prompts)) {
        paintCaptionStrip();
        showHorizontalCaption();
        QApplication::processEvents();
    }
    SAVETHEGRAPH();
}

void TScreen1::Vert1Click() {
    m_state.GRAPHDRAWN = true;
    DRAWVERT(m_state, m_ev, m_prompts, surfaces());
    saveAndMark();
    QApplication::processEvents();
    Image1->update();
}

void TScreen1::Ray1Click() {
    m_state.GRAPHDRAWN = true;
    DRAWRAY(m_state, m_ev, m_prompts, surfaces());
    saveAndMark();
    Image1->update();
}
// Draws the table's chosen columns and adds them to m_drawn, so that a later zoom or resize can
// replay them. Events can be handled during the plot, so afterwards it must check whether the
// window still belongs to this command.
void TScreen1::PlotData1Click() {
    State& s = m_state;
    if (s.DRAWING) return;
    setDrawingState(true);
    // Compared again after the plot: a different count means the window was shown anew meanwhile,
    // and saving or raising it here would disturb the new mode.
    const int shown = m_showCount;
    PLOTIT(m_companions.dataForm->table(), m_image1, m_host, s.XCOL, s.YCOL);
    DrawnEntry plotted;
    plotted.kind = DrawnKind::DataPlot;
    plotted.state = drawnStateOf(s);
    plotted.points = dataPlotPoints(m_companions.dataForm->table(), s.XCOL, s.YCOL);
    m_drawn.add(std::move(plotted));
    // A cancelled plot leaves DRAWING set; nothing draws now, and Draw and the readout
    // wait for it to be clear.
    s.DRAWING = false;
    setDrawingState(false);
    Image1->update();
    // A mode chosen in the main window during the plot owns the window now.
    if (shown != m_showCount) return;
    // resizeEvent only sets this flag while DRAWING is on. The layout replays m_drawn, so it has
    // to come after the new entry was added, or the points would be missing.
    if (m_layoutPending) layOutForSize();
    saveAndMark();
    show();
    raise();
}

void TScreen1::DataTable1Click() {
    saveAndMark();
    m_companions.dataForm->showAgain();
}

void TScreen1::Features1Click() {
    saveAndMark();
    m_companions.feature1->show();
    m_companions.feature1->raise();
    m_companions.feature1->activateWindow();
}
void TScreen1::Subintervals1Click() {
    askSubintervals(m_state, m_prompts);
}

void TScreen1::AreaType1Click() {
    saveAndMark();
    TAreaForm* form = m_companions.areaForm;
    // The form is placed only when it is about to appear; one that is already open stays where the
    // user moved it.
    if (!form->isVisible()) {
        // It opens beside the results panel, where the numbers it changes are shown.
        if (!form->testAttribute(Qt::WA_Resized)) form->adjustSize();
        const QRect panel(Panel3->mapToGlobal(QPoint(0, 0)), Panel3->size());
        const QRect area = screen()->availableGeometry();
        const QSize size = form->frameGeometry().size();
        // QRect's right and bottom are the last pixels inside, while these rectangles take the
        // edge after them. A panel at left 100 and 200 wide has right() 299, and adding 1 gives
        // 300.
        const Point at =
            besideOnScreen({panel.left(), panel.top(), panel.right() + 1, panel.bottom() + 1}, size.width(),
                           size.height(), {area.left(), area.top(), area.right() + 1, area.bottom() + 1});
        form->move(at.x, at.y);
    }
    form->show();
    form->raise();
}

void TScreen1::InitialValue1Click() {
    m_companions.newtList->FFILENAME.clear();
    // When no first approximation is given, the command ends before any iteration and the list
    // window is not opened.
    if (!askFirstApproximation(m_state, m_ev, m_prompts)) return;
    const std::vector<std::string> lines = NEWT(m_state, m_ev, m_state.FIRSTNEWT);
    saveAndMark();
    m_companions.newtList->showIterations(lines);
}

void TScreen1::Calc1Click() {
    const char* path = std::getenv("PATH");
    const auto program = findProgram(calculatorCandidates(), path != nullptr ? path : "");
    // The same message covers both failures: no candidate found on PATH, where an unset PATH
    // counts as empty, and a program found that did not start. A calculator that starts is
    // detached and runs on after Ximo ends.
    if (!program || !QProcess::startDetached(QString::fromStdString(*program), {}))
        m_prompts.error(noCalculatorMessage());
}

void TScreen1::MathSite1Click() {
    QDesktopServices::openUrl(QUrl(QStringLiteral(XIMO_MATHSITE_URL)));
}

void TScreen1::XimoHelp1Click() {
    m_help->show();
    m_help->raise();
}

} // namespace ximo
