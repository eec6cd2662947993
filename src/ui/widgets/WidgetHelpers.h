// What the windows share to build their controls: named labels and fields, OK and Cancel,
// the column fields of the data windows, and the memo of the value lists with its commands.
#pragma once

#include <QString>

#include <functional>
#include <string>
#include <vector>

class QDialog;
class QGridLayout;
class QLabel;
class QLayout;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QWidget;

namespace ximo {

class Prompts;

/// Makes a line edit select its whole text whenever it receives the focus.
void selectAllOnFocus(QLineEdit* edit);

/// A named label of a dialog.
QLabel* newLabel(QWidget* parent, const QString& objectName, const QString& text = {});
/// A named field of a dialog that selects its whole text when focused.
QLineEdit* newEdit(QWidget* parent, const QString& objectName);
/// Lays a dialog out: its fields above, then "OK" (default, accepts) and "Cancel" (rejects)
/// as OKBtn and CancelBtn.
void addOkCancel(QDialog* dialog, QLayout* fields, QPushButton*& ok, QPushButton*& cancel);

/// Row n - 1 of grid: the label Label<n> with its text, and a column number typed or stepped
/// with arrows (an edit with its up-down control): the spin box UpDown<n>, from 1 to 5 at
/// value, whose text field is Edit<n>. Returns the spin box.
QSpinBox* addColumnField(QGridLayout* grid, QWidget* parent, int n, const QString& text, int value,
                         QLabel*& label, QLineEdit*& edit);

/// Sets up a list memo: initial text "Values", no word wrap, both scroll bars, and a fixed-width
/// font of the given pixel height so that the columns line up.
void setUpListMemo(QPlainTextEdit* memo, int pixelHeight);
/// The memo's lines, as the list file holds them (an empty memo has none).
std::vector<std::string> memoLines(const QPlainTextEdit& memo);
/// Cut1Click of both list windows: cuts a non-empty selection; the memo is read-only afterwards.
void cutSelection(QPlainTextEdit& memo);
/// Save1Click of both list windows: writes the memo to `fileName`, or runs `saveAs` when no
/// name has been chosen. A write failure is reported through prompts.error.
void saveList(const QPlainTextEdit& memo, const std::string& fileName, Prompts& prompts,
              const std::function<void()>& saveAs);
/// SaveAs1Click of both list windows: asks for a file name (preset with `fileName`); on a
/// choice stores it, captions the window `caption` + the name without its folder, and saves.
void saveListAs(QDialog& window, const QPlainTextEdit& memo, std::string& fileName, Prompts& prompts,
                const std::string& caption);

} // namespace ximo
