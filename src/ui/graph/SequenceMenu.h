// The graph window's "Se&quence" menu: its items change the sequence options of the state,
// and its check marks show them.
#pragma once

#include "state/state.h"

#include <QObject>

class QAction;
class QMenu;

namespace ximo {

class SequenceMenu : public QObject {
    Q_OBJECT
  public:
    /// Fills menu with "&Plot f(x) as sequence", "&Join points", " 0 Symbol" and ". Symbol"
    /// (object names Plotsequence1, Joinpoints1, N0Symbol1, Symbol1) and shows the state.
    SequenceMenu(State& state, QMenu* menu);

    /// The check marks set from the state; also done each time the menu opens.
    void showState();

    // The items' commands: each changes the state, then shows it.
    void Plotsequence1Click();
    void Joinpoints1Click();
    void N0Symbol1Click();
    void Symbol1Click();

  private:
    State& m_state;
    QAction* m_plot;
    QAction* m_join;
    QAction* m_circle;
    QAction* m_dot;
};

} // namespace ximo
