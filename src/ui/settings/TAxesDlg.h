// The axes dialog: the world window's four limits.
#pragma once

#include <QDialog>

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

namespace ximo {

/// Four fields "Min x =", "Max x =", "Min y =", "Max y ="; shown modally by CHANGEAXES.
class TAxesDlg : public QDialog {
    Q_OBJECT
  public:
    explicit TAxesDlg(QWidget* parent = nullptr);

    QLineEdit *Edit1, *Edit2, *Edit3, *Edit4; // min x, max x, min y, max y
    QLabel *Label1, *Label2, *Label3, *Label4;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

    /// The four edits in order.
    std::array<QLineEdit*, 4> edits() const { return {Edit1, Edit2, Edit3, Edit4}; }
};

} // namespace ximo
