// The Prompts seam shown as real Qt dialogs: message boxes, file dialogs and the program's forms.
#pragma once

#include "settings/prompts.h"

#include <memory>

class QPrinter;
class QWidget;

namespace ximo {

class TChange1Dlg;
class TDomainDlg;
class TAxesDlg;
class TParamDlg;
class TFuncDlg;
class TFile1Dlg;

/// Shows every modal question of the program. Owns the one instance of each entry dialog
/// (created once with the given parent and only shown and hidden afterwards).
class QtPrompts : public Prompts {
  public:
    explicit QtPrompts(QWidget* parent = nullptr);
    ~QtPrompts() override;
    QtPrompts(const QtPrompts&) = delete;
    QtPrompts& operator=(const QtPrompts&) = delete;

    void message(const std::string& text) override;
    void error(const std::string& text) override;
    DialogResult askYesNo(const std::string& caption, const std::string& text) override;
    DialogResult askYesNoCancel(const std::string& caption, const std::string& text) override;
    DialogResult editLine(LineEntry& entry) override;
    DialogResult editTwoLines(TwoLineEntry& entry) override;
    DialogResult editAxes(AxesEntry& entry) override;
    DialogResult editParameters(ParamEntry& entry) override;
    DialogResult chooseFunction(FuncChoice& entry) override;
    std::optional<std::string> openFileName(const std::string& caption, const std::string& filter) override;
    std::optional<std::string> saveFileName(const std::string& caption, const std::string& filter,
                                            const std::string& suggested) override;
    std::optional<std::uint32_t> chooseColor(std::uint32_t initial) override;

    DialogResult print(const std::function<void(PrintSurface&)>& printout) override;
    DialogResult printerSetUp() override;
    /// Runs a window that is a QDialog in its own event loop until it closes.
    void showModal(ModalWindow& window) override;
    void beep() override;

    /// The printer of the session: the page set-up and the print dialog both work on it.
    QPrinter& printer();

    /// The dialogs, for a window that needs to reach them (and for tests).
    TDomainDlg& domainDlg() const { return *m_domain; }
    TAxesDlg& axesDlg() const { return *m_axes; }
    TParamDlg& paramDlg() const { return *m_param; }
    TFuncDlg& funcDlg() const { return *m_func; }
    TFile1Dlg& file1Dlg() const { return *m_file1; }

  private:
    // Message boxes and file dialogs stand over the given parent, or else the active window.
    QWidget* owner() const;

    QWidget* m_parent;
    TChange1Dlg* m_change1;
    TDomainDlg* m_domain;
    TAxesDlg* m_axes;
    TParamDlg* m_param;
    TFuncDlg* m_func;
    TFile1Dlg* m_file1; // the Yes / No / Cancel questions
    std::unique_ptr<QPrinter> m_printer;
};

} // namespace ximo
