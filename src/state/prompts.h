// Every modal question the program asks goes through this interface: the windows show
// real dialogs, tests answer in code.
#pragma once

#include <optional>
#include <string>

namespace ximo {

enum class DialogResult { Ok, Cancel, Yes, No };

/// The texts of the one-line entry dialog (TChange1Dlg): caption, prompt above the
/// field (Label1), prefix left of it (Label2) and the field's text (Edit1).
struct LineEntry {
    std::string caption;
    std::string prompt;
    std::string prefix;
    std::string text;
};

/// The two-field form of the domain dialog (TDomainDlg) as used by the editors.
struct TwoLineEntry {
    std::string caption;
    std::string prompt; // Label3
    std::string prefix1; // Label1
    std::string prefix2; // Label2
    std::string text1;  // Edit1
    std::string text2;  // Edit2
};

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
    virtual std::optional<std::string> openFileName(const std::string& caption, const std::string& filter) = 0;
    /// A file to save to; empty when cancelled.
    virtual std::optional<std::string> saveFileName(const std::string& caption, const std::string& filter,
                                                    const std::string& suggested) = 0;
    /// The system beep.
    virtual void beep() {}
};

} // namespace ximo
