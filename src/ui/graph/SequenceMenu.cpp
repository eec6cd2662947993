// The graph window's "Se&quence" menu.
#include "ui/graph/SequenceMenu.h"

#include <QAction>
#include <QMenu>

namespace ximo {

namespace {
// Keeps the sequence options in State and the menu's check marks in step. A triggered item runs
// its handler, which changes State and then calls showState to copy State back into all four
// marks. State alone decides what is ticked, whatever Qt did to the mark on the click.
QAction* addCheckItem(QMenu* menu, const char* name, const char* caption) {
    auto* action = new QAction(QString::fromUtf8(caption), menu);
    action->setObjectName(name);
    action->setCheckable(true);
    menu->addAction(action);
    return action;
}
} // namespace

// The menu is the QObject parent, so it deletes this object; state is held by reference and must
// outlive both.
SequenceMenu::SequenceMenu(State& state, QMenu* menu) : QObject(menu), m_state(state) {
    m_plot = addCheckItem(menu, "Plotsequence1", "&Plot f(x) as sequence");
    m_join = addCheckItem(menu, "Joinpoints1", "&Join points");
    auto* separator = new QAction(menu);
    separator->setSeparator(true);
    separator->setObjectName("N1");
    menu->addAction(separator);
    m_circle = addCheckItem(menu, "N0Symbol1", " 0 Symbol");
    m_dot = addCheckItem(menu, "Symbol1", ". Symbol");
    // Qt flips a check mark before the command runs; the command puts back what the state holds.
    connect(m_plot, &QAction::triggered, this, &SequenceMenu::Plotsequence1Click);
    connect(m_join, &QAction::triggered, this, &SequenceMenu::Joinpoints1Click);
    connect(m_circle, &QAction::triggered, this, &SequenceMenu::N0Symbol1Click);
    connect(m_dot, &QAction::triggered, this, &SequenceMenu::Symbol1Click);
    connect(menu, &QMenu::aboutToShow, this, &SequenceMenu::showState);
    showState();
}

void SequenceMenu::showState() {
    // setChecked emits toggled but not triggered, so setting the marks here cannot run the
    // commands again.
    m_plot->setChecked(m_state.SEQUENCE);
    m_join->setChecked(m_state.SEQJOIN);
    m_circle->setChecked(m_state.SEQSYMBOL == SeqSymbol::Circle);
    m_dot->setChecked(m_state.SEQSYMBOL == SeqSymbol::Dot);
}

void SequenceMenu::Plotsequence1Click() {
    m_state.SEQUENCE = !m_state.SEQUENCE;
    showState();
}

void SequenceMenu::Joinpoints1Click() {
    m_state.SEQJOIN = !m_state.SEQJOIN;
    showState();
}

void SequenceMenu::N0Symbol1Click() {
    // Choosing the symbol already in use leaves State as it was; Qt has just unticked the item,
    // and showState ticks it again.
    m_state.SEQSYMBOL = SeqSymbol::Circle;
    showState();
}

void SequenceMenu::Symbol1Click() {
    m_state.SEQSYMBOL = SeqSymbol::Dot;
    showState();
}

} // namespace ximo
