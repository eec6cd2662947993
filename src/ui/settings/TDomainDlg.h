// The two-field dialog: the domain, the parametric function editor and the axis labels.
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace ximo {

/// Two labelled fields under a prompt; each user sets its texts before showing it modally.
class TDomainDlg : public QDialog {
    Q_OBJECT
  public:
    explicit TDomainDlg(QWidget* parent = nullptr);

    QLabel* Label1;   // label of the first field
    QLabel* Label2;   // label of the second field
    QLabel* Label3;   // the prompt
    QLineEdit* Edit1; // first field (start, x(t), horizontal caption)
    QLineEdit* Edit2; // second field (end, y(t), vertical caption)
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
};

} // namespace ximo
