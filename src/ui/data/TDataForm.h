// The data window: the grid of the data table, its File and Statistics menus, the row and
// column commands, the statistics grid, the regression memo and "Plot Your Data".
#pragma once

#include "datatable/data_table.h"
#include "datatable/table_recovery.h"

#include <QMainWindow>

class QAction;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;
class QTableView;

namespace ximo {

class DataGridView;
class Prompts;
class QDataTableModel;
class QStatGridModel;
class TRegressDlg;
class TWorkingForm;

/// A view of the one DataTable; created once, shown by the graph window's "Open Data Table"
/// and hidden by Exit and "Plot Your Data". Every handler commits an edit in progress,
/// runs the table's command and shows the result.
class TDataForm : public QMainWindow {
    Q_OBJECT
  public:
    TDataForm(DataTable& table, Prompts& prompts, QWidget* parent = nullptr);
    ~TDataForm() override;

    DataTable& table() { return m_table; }
    QDataTableModel& gridModel() { return *m_model; }
    /// The regression dialog that "&Linear Regression" shows.
    void setRegressDlg(TRegressDlg* dlg);

    /// The graph window's "Open Data Table": the window again, its texts black, with the
    /// statistics grid and the memo when they are in use (STATSCALLED, REGRESSING).
    void showAgain();
    /// Shows the window with a recovery copy of an unsaved table in it.
    void recover(const RecoveredTable& copy);
    /// The graph window shown in the data mode hides the statistics grid and the memo.
    void hideStatistics();

    /// Focus entering the grid from another control of the window, and the first showing.
    void DataGridEnter();

    void InserRow1Click();
    void DeleteRow1Click();
    void AddCol1Click();
    void DeleteCol1Click();

    void New1Click();
    void Open1Click();
    void Save1Click();
    void SaveAs1Click();
    void Close1Click();
    void Print1Click();
    void Exit1Click();

    void Descriptive1Click();
    void LinearRegression1Click();
    /// "Regression with Working": the least-squares line of the regression's columns with
    /// every step of its working, appended to the memo.
    void RegressionWithWorking1Click();
    /// The window the working is shown in; null before the first working.
    TWorkingForm* workingForm() const;
    /// "Plot Your Data": leaves the table for the graph window, through the save prompt.
    void CloseToPlotClick();

    QMenuBar* MainMenu1;
    QTableView* DataGrid;
    QTableView* StatGrid;
    QPlainTextEdit* Memo1;
    QPushButton* CloseToPlot;

    /// A menu item (or submenu) by its name, e.g. "Open1"; null when there is none.
    QAction* menuItem(const QString& name) const;

  signals:
    /// Exit or "Plot Your Data" left the table; PATHNAME names its file.
    void tableLeft();

  protected:
    void showEvent(QShowEvent* event) override;
    /// Closing by the title bar is Exit: unsaved changes are asked about first.
    void closeEvent(QCloseEvent* event) override;

  private:
    void createMenus();
    void createControls();
    /// Shows the table after a command: cells and headers (all anew when replaced is true),
    /// caption, current cell, statistics grid and memo.
    void showTable(bool replaced);
    void leave(SaveAsker asker);

    DataTable& m_table;
    Prompts& m_prompts;
    QDataTableModel* m_model;
    QStatGridModel* m_statModel;
    DataGridView* m_grid;
    TRegressDlg* m_regress = nullptr;
    TWorkingForm* m_working = nullptr; // made by the first "Regression with Working"
    bool m_entered = false;            // DataGridEnter ran for the first showing
};

} // namespace ximo
