// The help window: a fixed help text in a memo and a Close button.
#pragma once

#include <QDialog>

#include <string>

class QPlainTextEdit;
class QPushButton;

namespace ximo {

class THelp1Dlg : public QDialog {
    Q_OBJECT
  public:
    explicit THelp1Dlg(QWidget* parent = nullptr);

    void CloseBtnClick();
    /// Shows the window with the line of this section's title at the top.
    void showSection(const std::string& title);

    QPlainTextEdit* FHelp1;
    QPushButton* CloseBtn;
};

/// The help text shown in the help window: sections under titles in capitals.
const char* ximoHelpText();

/// The title of the section of the help about a window (its object name); for the graph
/// window, the section of its mode. The help's own title for any other window.
std::string helpSectionFor(const std::string& windowName, char mode);

} // namespace ximo
