// The Newton-Raphson window: the iterates of the last run, to copy, cut and save.
#pragma once

#include "settings/prompts.h"

#include <QDialog>

#include <string>
#include <vector>

class QAction;
class QLabel;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;

namespace ximo {

struct State;

/// Shows the lines of NEWT modally. List, Print, Save and Save As act only while NEWTCALLED.
class TNewtList : public QDialog, public ModalWindow {
    Q_OBJECT
  public:
    TNewtList(State& s, Prompts& prompts, QWidget* parent = nullptr);

    /// The column header "Init Zeros" sets.
    static constexpr const char* header = "        n             X(n)              F(X(n))";

    QLabel* Label1;         // the column header
    QPlainTextEdit* Values; // the iterate lines
    QPushButton* CloseBtn;
    QMenuBar* MainMenu1;
    QAction *File1, *Save1, *SaveAs1, *Print1, *Edit1, *Cut1, *Copy1, *Exit1;
    std::string FFILENAME; // file chosen by Save As for this run; empty when none

    /// The lines as they stand in the memo.
    std::vector<std::string> lines() const;
    /// Replaces the memo's lines.
    void setLines(const std::vector<std::string>& lines);
    /// What "Init Zeros" does after NEWT: a new run has no file name yet; the lines, the
    /// header, List1Click, and the window shown modally through Prompts.
    void showIterations(const std::vector<std::string>& lines);

    /// Puts the cursor to the first line and clears the modified flag (NEWTCALLED only).
    void List1Click();
    /// Closes the window, asks for the graph window and clears the memo.
    void CloseBtnClick();
    /// The same as CloseBtnClick.
    void Exit1Click();
    /// Copies a non-empty selection to the clipboard.
    void Copy1Click();
    /// Cuts a non-empty selection; the memo is read-only from then on.
    void Cut1Click();
    /// Prints the header and every line, continued on as many pages as needed (NEWTCALLED only).
    void Print1Click();
    /// Writes the list to FFILENAME, or runs Save As when none is chosen (NEWTCALLED only).
    void Save1Click();
    /// Asks for a file, captions the window with its name and saves (NEWTCALLED only).
    void SaveAs1Click();

  signals:
    /// The window was closed: the graph window should come to the front.
    void graphWindowWanted();

  private:
    State& m_state;
    Prompts& m_prompts;
};

} // namespace ximo
