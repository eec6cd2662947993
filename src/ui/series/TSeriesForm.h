// The series window: the k-th term, the start and end index, the list of terms with their
// running sums and the sum, saved, copied and cut like the value lists.
#pragma once

#include "expr/evaluator.h"
#include "settings/settings.h"

#include <QDialog>

#include <string>

class QAction;
class QFrame;
class QLabel;
class QLineEdit;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;

namespace ximo {

struct State;
class Prompts;

/// "Sum of a Series": created once, shown modeless by the graph window's "Ser&ies".
/// Print, Save and Save As act only once a sum has been computed (SERIESCALLED).
class TSeriesForm : public QDialog {
    Q_OBJECT
  public:
    TSeriesForm(State& s, Prompts& prompts, QWidget* parent = nullptr);

    QLabel* Label1;             // "a(k)= " and the term
    QLabel *Label2, *Label3;    // "Start k at", "End k at"
    QLineEdit *Edit1, *Edit2;   // the start and end index
    QPushButton* Compute;       // "Compute The Sum"
    QFrame* Panel1;             // holds the header and the list
    QLabel* Label4;             // the column header
    QPlainTextEdit* SeriesVals; // one line per term
    QLabel* Label5;             // "Sum =" and the sum
    QPushButton* CloseBtn;      // default button
    QMenuBar* MainMenu1;
    QAction *EnterKthTerm, *EnterParametrs, *Print1, *SaveAs1, *Save1, *Cut1, *Copy1, *Help1, *Exit1;
    std::string SERIESNAME; // file of the last confirmed Save As; empty when none

    /// What "Ser&ies" does with this window: SERIESCALLED false, the term in Label1, KEND and
    /// KSTART in their fields, no file name; then shows it.
    void open();

    /// Computes the sum with the busy cursor over the button; after a formula error the
    /// series editor is shown once and the sum is not recomputed.
    void ComputeClick();
    /// Close (also Escape and Exit): hides the window and empties the list and the sum.
    void CloseBtnClick();
    void Edit1Change();
    void Edit1Exit();
    void Edit2Change();
    void Edit2Exit();
    void kthterm1Click();
    void Parameters1Click();
    void Print1Click();
    void SaveAs1Click();
    void Save1Click();
    void Cut1Click();
    void Copy1Click();
    void Help1Click();
    void Exit1Click();

  signals:
    /// "&Help": the help window should show.
    void helpWanted();
    /// "Enter Parameters" changed these parameter labels of the graph window.
    void parametersChanged(const ximo::ParameterLabels& labels);

  protected:
    /// Escape closes the window as Close does.
    void reject() override;

  private:
    void showTerm();
    /// Print, Save and Save As are offered only while there is a list to print or save.
    void offerFileCommands();

    State& m_state;
    Prompts& m_prompts;
    Evaluator m_ev;
};

} // namespace ximo
