// The "Regression with Working" window: the working of the last least-squares line in a
// fixed-pitch font, as large as the screen allows, with Copy and Print.
#pragma once

#include <QWidget>

#include <string>
#include <vector>

class QPlainTextEdit;
class QPushButton;

namespace ximo {

class Prompts;

class TWorkingForm : public QWidget {
    Q_OBJECT
  public:
    explicit TWorkingForm(Prompts& prompts, QWidget* parent = nullptr);

    /// Shows these lines, sized to show all of them where the screen has room.
    void showWorking(const std::vector<std::string>& lines);

    /// The lines on the printer, in a fixed-pitch font so that the columns line up.
    void Print1Click();
    /// The lines on the clipboard as plain text.
    void Copy1Click();

    QPlainTextEdit* Memo1;
    QPushButton* Print1;
    QPushButton* Copy1;
    QPushButton* Close1;

  private:
    Prompts& m_prompts;
    std::vector<std::string> m_lines;
};

} // namespace ximo
