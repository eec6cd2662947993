// The one-line entry dialog shared by the function editor, the settings and several prompts.
#pragma once

#include <QDialog>

class QLabel;
class QLayout;
class QLineEdit;
class QPushButton;

namespace ximo {

/// Makes a line edit select its whole text whenever it receives the focus.
void selectAllOnFocus(QLineEdit* edit);

/// A named label of a dialog.
QLabel* newLabel(QWidget* parent, const QString& objectName, const QString& text = {});
/// A named field of a dialog that selects its whole text when focused.
QLineEdit* newEdit(QWidget* parent, const QString& objectName);
/// Lays a dialog out: its fields above, then "OK" (default, accepts) and "Cancel" (rejects)
/// as OKBtn and CancelBtn.
void addOkCancel(QDialog* dialog, QLayout* fields, QPushButton*& ok, QPushButton*& cancel);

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
