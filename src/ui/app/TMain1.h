// The main menu window: six choices, a note and a picture.
#pragma once

#include "settings/prompts.h"
#include "state/state.h"

#include <QWidget>

#include <array>

class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace ximo {

class TScreen1;

class TMain1 : public QWidget {
    Q_OBJECT
  public:
    TMain1(State& state, Prompts& prompts, QWidget* parent = nullptr);

    /// The graph window that the choices 1 to 5 show.
    void setScreen(TScreen1* screen) { m_screen = screen; }
    /// Places Panel2 right of Panel1 and centres the window on the desktop.
    void placePanels();

    void Btn1Click();
    void Btn2Click();
    void Btn3Click();
    void Btn4Click();
    void Btn5Click();
    void Btn6Click();
    /// Prepares the mode held in CHOICE and shows the graph window.
    void CHOSEN();

    QFrame* Panel1;
    QFrame* Panel2;
    std::array<QPushButton*, 6> Buttons; // Btn1 .. Btn6
    std::array<QLabel*, 6> Labels;       // Label1 .. Label6
    QPlainTextEdit* Memo1;
    QLabel* Image1;

  signals:
    /// The window was closed: the program ends.
    void closed();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void choose(char mode);

    State& m_state;
    Prompts& m_prompts;
    TScreen1* m_screen = nullptr;
};

} // namespace ximo
