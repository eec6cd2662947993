// The one-line entry dialog shared by the function editor, the settings and several prompts.
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace ximo {

/// One prompt, one prefix and one field; each user sets the texts before showing it modally.
class TChange1Dlg : public QDialog {
    Q_OBJECT
  public:
    /// The dialog's usual width; some users widen it for a while.
    static constexpr int normalWidth = 321;

    explicit TChange1Dlg(QWidget* parent = nullptr);

    QLabel* Label1;     // the prompt above the field
    QLabel* Label2;     // a short prefix left of the field, such as "Y="
    QLineEdit* Edit1;   // the text being edited
    QPushButton* OKBtn; // default button
    QPushButton* CancelBtn;
};

} // namespace ximo
