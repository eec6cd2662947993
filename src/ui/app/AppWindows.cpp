// Every window of the program and how they reach each other.
#include "ui/app/AppWindows.h"

#include "state/state.h"
#include "ui/graph/THelp1Dlg.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenuBar>

#include <algorithm>

namespace ximo {

namespace {
/// F1 anywhere in the program: the help, at the part about the window it was pressed in.
class HelpKey : public QObject {
  public:
    HelpKey(const State& state, THelp1Dlg& help, QObject* parent)
        : QObject(parent), m_state(state), m_help(help) {
        // A filter on the application sees a key press before the widget it is meant for.
        qApp->installEventFilter(this);
    }

    bool eventFilter(QObject* target, QEvent* event) override {
        // Objects other than widgets pass through here too; letting them go by keeps the cast to
        // QWidget below valid.
        if (event->type() != QEvent::KeyPress || !target->isWidgetType()) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier) return false;
        const QWidget* window = static_cast<QWidget*>(target)->window();
        // F1 inside the help itself is swallowed, so the section being read stays.
        if (window == &m_help) return true;
        m_help.showSection(helpSectionFor(window->objectName().toStdString(), m_state.CHOICE));
        return true;
    }

  private:
    const State& m_state;
    THelp1Dlg& m_help;
};
} // namespace

// Members are built in the order the header declares them, whatever the order here: screen must
// come before the windows that take it, and csv and table before dataForm. The lambda reads
// LASTCOL at each call, not once now.
AppWindows::AppWindows(State& state, Prompts& prompts)
    : main(state, prompts), screen(state, prompts), areaForm(state), seriesForm(state, prompts, &screen),
      sliderFm(state, screen), funcList(state, prompts, &screen), colorForm(state, prompts, screen),
      newtList(state, prompts, &screen), table(state, csv), dataForm(table, prompts), regressDlg(table),
      feature1(state, [this] { return table.LASTCOL; }),
      lessons(state, prompts, main, screen, &sliderFm, &table) {
    // regressDlg is made after dataForm and screen after main, so these pointers can only be
    // handed over once all members exist.
    dataForm.setRegressDlg(&regressDlg);
    main.setScreen(&screen);
    screen.setMainWindow(&main);
    screen.setCompanions({.funcList = &funcList,
                          .newtList = &newtList,
                          .areaForm = &areaForm,
                          .seriesForm = &seriesForm,
                          .sliderFm = &sliderFm,
                          .colorForm = &colorForm,
                          .dataForm = &dataForm,
                          .feature1 = &feature1});
    QObject::connect(&seriesForm, &TSeriesForm::helpWanted, &screen, &TScreen1::XimoHelp1Click);
    QObject::connect(&seriesForm, &TSeriesForm::parametersChanged, &screen, &TScreen1::showParameterLabels);
    // The lambda holds this, which stays valid because the struct can be neither copied nor moved.
    auto toFront = [this] {
        screen.raise();
        screen.activateWindow();
    };
    QObject::connect(&funcList, &TFuncList::graphWindowWanted, &screen, toFront);
    QObject::connect(&newtList, &TNewtList::graphWindowWanted, &screen, toFront);
    // The graph window owns the key filter, which therefore goes away with it; without a help
    // dialog among its children no filter is installed.
    if (auto* help = screen.findChild<THelp1Dlg*>()) new HelpKey(state, *help, &screen);

    auto* mainMenu = new QMenuBar(&main);
    mainMenu->setObjectName("MainMenu1");
    // The main window has no layout to give the bar its height: it keeps the height it needs.
    mainMenu->setNativeMenuBar(false);
    mainMenu->setGeometry(0, 0, main.width(), 26);
    // The fixed height overrides the 26 above when the size hint is larger: a hint of 30 makes the
    // bar 30 high.
    mainMenu->setFixedHeight(std::max(26, mainMenu->sizeHint().height()));
    mainMenu->setStyleSheet("QMenuBar { background-color: #FFFBF0; }");
    // Both menus call the same lessons object and so share one open lesson and one recent list.
    lessons.addMenu(mainMenu);
    lessons.addMenu(screen.menuBar());
}

// The pointers are to members of this struct, so callers must not delete them; a new window has to
// be added here by hand.
QList<QWidget*> AppWindows::all() {
    return {&main,      &screen,   &areaForm, &seriesForm, &sliderFm, &funcList,
            &colorForm, &newtList, &dataForm, &regressDlg, &feature1};
}

} // namespace ximo
