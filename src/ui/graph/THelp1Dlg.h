// The help window: a fixed help text in a memo and a Close button.
#pragma once

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

namespace ximo {

class THelp1Dlg : public QDialog {
    Q_OBJECT
  public:
    explicit THelp1Dlg(QWidget* parent = nullptr);

    void CloseBtnClick();

    QPlainTextEdit* FHelp1;
    QPushButton* CloseBtn;
};

/// The help text shown in the help window.
const char* ximoHelpText();

} // namespace ximo
