// The "Regression" dialog: the response and predictor columns of the least-squares line.
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace ximo {

class DataTable;

/// Not modal: "Continue" hides it and appends the regression to the data window's memo.
class TRegressDlg : public QDialog {
    Q_OBJECT
  public:
    explicit TRegressDlg(DataTable& table, QWidget* parent = nullptr);

    QLabel* Label1;    // "Response Column (Y)"
    QSpinBox* UpDown1; // with its field Edit1
    QLineEdit* Edit1;
    QLabel* Label2;    // "Predictor Column (X)"
    QSpinBox* UpDown2; // with its field Edit2
    QLineEdit* Edit2;
    QPushButton* OKBtn; // "Continue", default button
    QPushButton* CancelBtn;

    /// A new response column, by the arrows or typed: REGYCOL when it is a column of the table.
    void UpDown1Click();
    /// A new predictor column: REGXCOL.
    void UpDown2Click();
    /// Hides the dialog and runs REGRESS with REGXCOL and REGYCOL.
    void OKBtnClick();
    /// Hides the dialog.
    void CancelBtnClick();

  signals:
    /// REGRESS ran: the memo and the grid have new texts.
    void regressed();

  protected:
    /// The fields show REGYCOL and REGXCOL; the arrows stop at LASTCOL.
    void showEvent(QShowEvent* event) override;

  private:
    DataTable& m_table;
};

} // namespace ximo
