// The "Confirm" dialog: one question with the buttons Yes, No and Cancel.
#pragma once

#include "settings/prompts.h"

#include <QDialog>

#include <string>

class QLabel;
class QPushButton;

namespace ximo {

/// Asks the data table's questions (save before closing or leaving, delete a column).
/// Created once and shown modally for each question.
class TFile1Dlg : public QDialog {
    Q_OBJECT
  public:
    explicit TFile1Dlg(QWidget* parent = nullptr);

    /// Shows the question with the given title; Yes, No, or Cancel (also when the dialog is
    /// closed by its title bar or Escape).
    DialogResult ask(const std::string& title, const std::string& question);

    QLabel* Label1;
    QPushButton* YesBtn; // default button
    QPushButton* NoBtn;
    QPushButton* CancelBtn;
};

} // namespace ximo
