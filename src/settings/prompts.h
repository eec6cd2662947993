// Every modal question the program asks goes through this interface: the windows show
// real dialogs, tests answer in code.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace ximo {

class PrintSurface;

enum class DialogResult { Ok, Cancel, Yes, No };

/// The texts of the one-line entry dialog (TChange1Dlg): caption, prompt above the
/// field (Label1), prefix left of it (Label2) and the field's text (Edit1).
struct LineEntry {
    std::string caption;
    std::string prompt;
    std::string prefix;
    std::string text;
    int width = 0; // dialog width in pixels; 0 keeps the usual width
};

/// The two-field form of the domain dialog (TDomainDlg) as used by the editors.
struct TwoLineEntry {
    std::string caption;
    std::string prompt;  // Label3
    std::string prefix1; // Label1
    std::string prefix2; // Label2
    std::string text1;   // Edit1
    std::string text2;   // Edit2
};

/// The four fields of the axes dialog (TAxesDlg): min x, max x, min y, max y.
struct AxesEntry {
    std::array<std::string, 4> texts;
};

/// The six fields of the parameters dialog (TParamDlg): a to f.
struct ParamEntry {
    std::array<std::string, 6> texts;
};

/// One label of the previous-functions dialog: a text in the colour (0x00BBGGRR) it was drawn in.
struct FuncLabel {
    std::string text;
    std::uint32_t color = 0;
};

/// The previous-functions dialog (TFuncDlg): two labels per history slot (formula or x(t),
/// then y(t)); `slot` is the radio button checked when it closes, 1 to 5.
struct FuncChoice {
    std::array<std::array<FuncLabel, 2>, 5> labels;
    int slot = 1;
};

/// A window the program shows modally on its own (the Newton-Raphson list). Its class
/// belongs to the windows; the core only hands it to Prompts::showModal.
class ModalWindow {
  public:
    virtual ~ModalWindow() = default;
};

/// Every method is pure: an implementation answers each question itself, so a question
/// added here cannot be left to a silent default.
class Prompts {
  public:
    virtual ~Prompts() = default;

    /// Information message box with an OK button; returns when dismissed.
    virtual void message(const std::string& text) = 0;
    /// Error message box.
    virtual void error(const std::string& text) { message(text); }
    /// Question with Yes and No buttons: Yes or No.
    virtual DialogResult askYesNo(const std::string& caption, const std::string& text) = 0;
    /// Question with Yes, No and Cancel buttons.
    virtual DialogResult askYesNoCancel(const std::string& caption, const std::string& text) = 0;
    /// The one-line entry dialog; on Ok, entry.text holds what the user typed.
    virtual DialogResult editLine(LineEntry& entry) = 0;
    /// The two-field entry dialog; on Ok, entry.text1/text2 hold what the user typed.
    virtual DialogResult editTwoLines(TwoLineEntry& entry) = 0;
    /// A file to open; filter as "Text files (*.txt);;All files (*)". Empty when cancelled.
    virtual std::optional<std::string> openFileName(const std::string& caption,
                                                    const std::string& filter) = 0;
    /// A file to save to; empty when cancelled.
    virtual std::optional<std::string> saveFileName(const std::string& caption, const std::string& filter,
                                                    const std::string& suggested) = 0;
    /// The axes dialog; on Ok, entry.texts hold the four fields.
    virtual DialogResult editAxes(AxesEntry& entry) = 0;
    /// The parameters dialog; on Ok, entry.texts hold the six fields.
    virtual DialogResult editParameters(ParamEntry& entry) = 0;
    /// The previous-functions dialog; entry.slot holds the chosen slot when it closes
    /// (also on Cancel, as the radio buttons set it).
    virtual DialogResult chooseFunction(FuncChoice& entry) = 0;
    /// Shows one of the program's own windows modally; returns when it is closed.
    virtual void showModal(ModalWindow& window) = 0;
    /// The colour dialog, starting at `initial` (0x00BBGGRR) and offering the standard
    /// colours of the colours window; the chosen colour, or nothing when cancelled.
    virtual std::optional<std::uint32_t> chooseColor(std::uint32_t initial) = 0;
    /// The print dialog; on Ok, runs the printout on the chosen printer's pages and ends the
    /// document (also when the printout fails).
    virtual DialogResult print(const std::function<void(PrintSurface&)>& printout) = 0;
    /// The page set-up dialog of the printer the next print goes to.
    virtual DialogResult printerSetUp() = 0;
    /// The system beep.
    virtual void beep() = 0;
};

} // namespace ximo
