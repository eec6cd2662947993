// The function values window: the value lines of the last plot, to copy, cut and save.
#pragma once

#include <QDialog>

#include <string>
#include <vector>

class QAction;
class QLabel;
class QMenuBar;
class QPlainTextEdit;

namespace ximo {

struct State;
class Prompts;

/// Shows the lines the plots append; created once and shown modeless by "&List Function values".
/// Print, Save and Save As act only while FUNCTIONCALLED is true.
class TFuncList : public QDialog {
    Q_OBJECT
  public:
    TFuncList(State& s, Prompts& prompts, QWidget* parent = nullptr);

    QLabel* Label1;         // the column header
    QPlainTextEdit* Values; // the value lines
    QMenuBar* MainMenu1;
    QAction *Print1, *Edit1, *Cut1, *Copy1, *SaveAs1, *Save1, *Exit1;
    std::string NFILENAME; // file chosen by Save As; empty when none

    /// The value lines as they stand in the memo (typed or cut text included).
    std::vector<std::string> lines() const;
    /// Appends one value line (the plots' value list).
    void appendValue(const std::string& line);
    /// Empties the memo.
    void clearValues();
    /// What "&List Function values" does with this window: forgets the file name, sets the
    /// caption and the column header for the mode, and shows the window.
    void showFor(char choice);

    /// Hides the window and asks for the graph window.
    void Exit1Click();
    /// Copies a non-empty selection to the clipboard.
    void Copy1Click();
    /// Cuts a non-empty selection; the memo is read-only from then on.
    void Cut1Click();
    /// Prints the header and every line, continued on as many pages as needed (FUNCTIONCALLED only).
    void Print1Click();
    /// Writes the list to NFILENAME, or runs Save As when none is chosen (FUNCTIONCALLED only).
    void Save1Click();
    /// Asks for a file, captions the window with its name and saves (FUNCTIONCALLED only).
    void SaveAs1Click();

  signals:
    /// The window was left with "E&xit": the graph window should come to the front.
    void graphWindowWanted();

  private:
    State& m_state;
    Prompts& m_prompts;
};

/// The column header of the function values window for a mode.
std::string funcListHeader(char choice);

} // namespace ximo
