// The parameters dialog: the values of a to f.
#pragma once

#include <QDialog>

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

namespace ximo {

/// Six fields labelled "a=" to "f="; shown modally by CHANGEPARAMETERS.
class TParamDlg : public QDialog {
    Q_OBJECT
  public:
    explicit TParamDlg(QWidget* parent = nullptr);

    QLineEdit *Edit1, *Edit2, *Edit3, *Edit4, *Edit5, *Edit6; // a to f
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

    /// The six edits in order.
    std::array<QLineEdit*, 6> edits() const { return {Edit1, Edit2, Edit3, Edit4, Edit5, Edit6}; }
};

} // namespace ximo
