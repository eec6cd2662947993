// The graph window's "Vie&w" menu: line width, the sizes of numbers and captions, the grid, the
// projector preset and the readout's digits. The choices live in the state's view options,
// which every drawing of the plot reads (screen, saved pictures, prints); the program's
// settings remember them between sessions.
#pragma once

#include "state/state.h"

#include <QObject>

#include <vector>

class QAction;
class QMenu;

namespace ximo {

class TScreen1;

class ScreenView : public QObject {
    Q_OBJECT
  public:
    /// Reads the remembered options into the state.
    explicit ScreenView(TScreen1& screen);

    /// Adds the "Vie&w" menu (View1) to the menu bar.
    void createMenu(QWidget* bar);
    /// The check marks set from the state's options; also done each time the menu opens.
    void showState();
    /// The options become v: the state, the settings and the plot follow.
    void setOptions(const ViewOptions& v);

  private:
    /// A group of radio items, one per value, that sets one field of the options.
    void addChoices(QMenu* menu, const char* name, const std::vector<std::pair<int, QString>>& choices,
                    int ViewOptions::*field);

    TScreen1& m_screen;
    struct Choice {
        QAction* action;
        int ViewOptions::*field;
        int value;
    };
    std::vector<Choice> m_choices;
    QAction* m_grid = nullptr;
    QAction* m_fineGrid = nullptr;
    QAction* m_projector = nullptr;
};

} // namespace ximo
