// The data window.
#include "ui/data/TDataForm.h"

#include "datatable/regression_working.h"
#include "graph/printing.h"
#include "settings/prompts.h"
#include "state/state.h"
#include "ui/data/TRegressDlg.h"
#include "ui/data/TWorkingForm.h"
#include "ui/qt/FixedPitchFont.h"
#include "ui/qt/QDataTableModel.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace ximo {

namespace {
// Reads the bytes as UTF-8, which is what fromStdString expects.
QString q(const std::string& s) {
    return QString::fromStdString(s);
}

/// The window's title: its file's name and what the window is, or only what it is.
QString titleFor(const std::string& caption) {
    // A caption of " data/heights.txt " gives "heights.txt - Data Table"; a blank one trims to
    // nothing and leaves "Data Table".
    const QString name = QFileInfo(q(caption).trimmed()).fileName();
    return name.isEmpty() ? QStringLiteral("Data Table") : name + QStringLiteral(" - Data Table");
}

// Sizes in pixels. The fixed size of the statistics grid is worked out from the second pair.
constexpr int gridColumnWidth = 70, gridRowHeight = 25;
constexpr int statColumnWidth = 70, statRowHeight = 20;

/// The editor of a cell: its creation is the start of an edit, which grows the table in use.
class CellDelegate : public QStyledItemDelegate {
  public:
    // Holds a reference to the view's own editor pointer, so the view learns of each editor the
    // delegate makes.
    CellDelegate(QDataTableModel& model, QPointer<QWidget>& editor, QObject* parent)
        : QStyledItemDelegate(parent), m_model(model), m_editor(editor) {}
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        // The model hears of the edit before the editor exists, so the table has already grown
        // when the editor is built for the cell.
        m_model.startEdit(index);
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        // Recorded for finishEdit. The pointer turns null by itself when Qt deletes the editor.
        m_editor = editor;
        return editor;
    }

  private:
    QDataTableModel& m_model;
    QPointer<QWidget>& m_editor;
};
} // namespace

/// The data grid: typing starts an edit; Enter and Tab move down (Shift+Tab up), also
/// when they end an edit; Delete empties the selected cells.
class DataGridView : public QTableView {
  public:
    DataGridView(QDataTableModel& model, QWidget* parent) : QTableView(parent), m_model(model) {
        setModel(&model);
        // A view does not own its delegate; the parent given here is what deletes it.
        setItemDelegate(new CellDelegate(model, m_editor, this));
        setEditTriggers(DoubleClicked | EditKeyPressed | AnyKeyPressed);
        setSelectionMode(ExtendedSelection);
        setSelectionBehavior(SelectItems);
        // Without this Qt would spend Tab on moving the focus to the next control, and
        // keyPressEvent would not get to step down.
        setTabKeyNavigation(true);
        setTextElideMode(Qt::ElideNone);
        setWordWrap(false);
        setCornerButtonEnabled(false);
        horizontalHeader()->setDefaultSectionSize(gridColumnWidth);
        horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
        verticalHeader()->setDefaultSectionSize(gridRowHeight);
        verticalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    }

    /// Commits the text of an edit in progress, as leaving the cell would.
    void finishEdit() {
        // Does nothing when no edit is open, so callers need not ask first and may call it twice.
        if (m_editor == nullptr || state() != EditingState) return;
        QWidget* editor = m_editor;
        // The commit has to come before the close, since closing alone would drop the typed text.
        // NoHint makes closeEditor below leave the current cell where it is.
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }

    /// Moves the current cell by rows, staying in its column and in the grid.
    void step(int rows) {
        const QModelIndex at = currentIndex();
        if (!at.isValid()) return;
        // Clamped at both ends: in a grid of 10 rows, a step down from row 9 gives 10, which is
        // brought back to 9. A valid index implies at least one row, so the upper bound is not
        // negative.
        const int row = std::clamp(at.row() + rows, 0, model()->rowCount() - 1);
        setCurrentIndex(model()->index(row, at.column()));
    }

  protected:
    void keyPressEvent(QKeyEvent* event) override {
        // While an editor is open the keys go to Qt, and the move is made in closeEditor instead.
        // Outside an edit the keys handled here return early, so that Qt does not also act on
        // them.
        if (state() != EditingState) {
            switch (event->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter:
            case Qt::Key_Tab:
                step(1);
                return;
            case Qt::Key_Backtab:
                step(-1);
                return;
            case Qt::Key_Delete:
                clearSelected();
                return;
            default:
                break;
            }
        }
        QTableView::keyPressEvent(event);
    }

    // Qt's delegate reports how an edit ended through the hint: Tab gives EditNextItem, Shift+Tab
    // EditPreviousItem and Enter SubmitModelCache. Escape gives another hint, which passes through
    // unchanged and moves nothing.
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override {
        const bool down =
            hint == QAbstractItemDelegate::EditNextItem || hint == QAbstractItemDelegate::SubmitModelCache;
        const bool up = hint == QAbstractItemDelegate::EditPreviousItem;
        // The base class gets NoHint for the keys that move, as it would otherwise go sideways and
        // open the next cell's editor. The step follows once the editor is closed.
        QTableView::closeEditor(editor, down || up ? QAbstractItemDelegate::NoHint : hint);
        if (down) step(1);
        if (up) step(-1);
    }

    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override {
        // Keeps the model's idea of the current cell equal to the view's, whether the move came
        // from the mouse, the keyboard or the program.
        m_model.setCurrent(current);
        QTableView::currentChanged(current, previous);
    }

  private:
    void clearSelected() {
        // The selection comes back as a list of its own, so what the loop changes in the model
        // does not alter what it walks over.
        for (const QModelIndex& index : selectionModel()->selectedIndexes()) {
            // Starting an edit grows the table in use, so blank cells are passed over; otherwise
            // deleting a large selection would take empty rows and columns into the table.
            if (m_model.data(index).toString().isEmpty()) continue;
            m_model.startEdit(index);
            m_model.setData(index, QString());
        }
        // The loop has named other cells to the model, so it is told the grid's current cell again
        // at the end.
        if (currentIndex().isValid()) m_model.setCurrent(currentIndex());
    }

    QDataTableModel& m_model;
    // The editor last opened, written by CellDelegate through its reference and read by
    // finishEdit.
    QPointer<QWidget> m_editor;
};

// The table and the prompts are held by reference and must outlive the window, while both models
// are its children. The controls are made before the focus hook is connected, because the hook
// compares against DataGrid.
TDataForm::TDataForm(DataTable& table, Prompts& prompts, QWidget* parent)
    : QMainWindow(parent), m_table(table), m_prompts(prompts), m_model(new QDataTableModel(table, this)),
      m_statModel(new QStatGridModel(table, this)) {
    setObjectName("DataForm");
    setWindowTitle(titleFor(m_table.caption));
    createControls();
    createMenus();
    resize(760, 640);

    // The focus hook: the grid is entered from another control of this window (not from
    // its own editor, a dialog, another window, or the menu bar and its menus handing the
    // focus back after a command chosen from the keyboard).
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        // Qt gives a null old widget when no widget of the program had the focus, as on coming
        // back from another program; that does not count as entering the grid.
        if (now != DataGrid || old == nullptr || old->window() != this || DataGrid->isAncestorOf(old)) return;
        if (qobject_cast<QMenuBar*>(old) != nullptr || qobject_cast<QMenu*>(old) != nullptr) return;
        DataGridEnter();
    });
}

// QWidget's destructor closes the window, which moves the focus: the hook must be gone by then,
// as it reads members of this class.
TDataForm::~TDataForm() {
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
}

void TDataForm::createControls() {
    auto* client = new QWidget(this);
    setCentralWidget(client);

    // m_grid and DataGrid are the same widget: the first keeps the derived type, which finishEdit
    // needs.
    m_grid = new DataGridView(*m_model, client);
    DataGrid = m_grid;
    DataGrid->setObjectName("DataGrid");
    DataGrid->setAccessibleName("Data table");

    StatGrid = new QTableView(client);
    StatGrid->setObjectName("StatGrid");
    StatGrid->setAccessibleName("Descriptive statistics");
    StatGrid->setModel(m_statModel);
    StatGrid->horizontalHeader()->hide();
    StatGrid->verticalHeader()->hide();
    StatGrid->horizontalHeader()->setDefaultSectionSize(statColumnWidth);
    // The label column is 64 pixels, or as wide as "Std_Dev =" needs in the window's font.
    const int labels = StatGrid->fontMetrics().horizontalAdvance(QStringLiteral("Std_Dev =")) + 10;
    StatGrid->horizontalHeader()->resizeSection(0, std::max(64, labels));
    StatGrid->verticalHeader()->setDefaultSectionSize(statRowHeight);
    // Lets rows be as low as statRowHeight, which the fixed height set below counts on.
    StatGrid->verticalHeader()->setMinimumSectionSize(statRowHeight);
    StatGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StatGrid->setTextElideMode(Qt::ElideNone);
    StatGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StatGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    const int frame = 2 * StatGrid->frameWidth();
    // Room for the label column, five value columns and five rows: with labels 64 wide that is 64
    // + 5 * 70 = 414 by 5 * 20 = 100 pixels, plus the frame. Further columns are reached with the
    // horizontal scroll bar.
    StatGrid->setFixedSize(StatGrid->horizontalHeader()->sectionSize(0) + 5 * statColumnWidth + frame,
                           5 * statRowHeight + frame);
    StatGrid->hide();

    Memo1 = new QPlainTextEdit(client);
    Memo1->setObjectName("Memo1");
    Memo1->setAccessibleName("Regression results");
    Memo1->setReadOnly(true);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Fixed pitch, so that the columns of a working line up; the memo takes a share of the
    // window's height as the window grows.
    Memo1->setFont(fixedPitchFont());
    // Read after the statistics grid has its fixed size, so that the two are level side by side.
    Memo1->setMinimumHeight(StatGrid->height());
    Memo1->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    Memo1->hide();

    CloseToPlot = new QPushButton("Plot Your Data", client);
    CloseToPlot->setObjectName("CloseToPlot");
    CloseToPlot->setDefault(true);
    connect(CloseToPlot, &QPushButton::clicked, this, &TDataForm::CloseToPlotClick);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(StatGrid, 0, Qt::AlignTop);
    bottom->addWidget(Memo1, 1);
    bottom->addStretch(0);
    bottom->addWidget(CloseToPlot, 0, Qt::AlignBottom);
    auto* layout = new QVBoxLayout(client);
    // The order matters: the grid is item 0 and the bottom row item 1, and showTable and
    // hideStatistics set the stretch of the row by that index.
    layout->addWidget(DataGrid, 2);
    layout->addLayout(bottom, 0); // 1 while the memo shows: showTable
}

void TDataForm::createMenus() {
    MainMenu1 = menuBar();
    MainMenu1->setObjectName("MainMenu1");
    // Keeps the menu bar inside the window on platforms that would move it to the top of the
    // screen.
    MainMenu1->setNativeMenuBar(false);
    // Every command first commits an edit in progress, as a click outside the grid would.
    auto add = [this](QWidget* parent, const char* name, const char* caption, void (TDataForm::*handler)(),
                      QKeySequence key = {}) {
        // The action is a child of its menu or of the menu bar, which is how menuItem can find it
        // by name.
        auto* action = new QAction(QString::fromUtf8(caption), parent);
        action->setObjectName(name);
        action->setShortcut(key);
        connect(action, &QAction::triggered, this, [this, handler] {
            m_grid->finishEdit();
            (this->*handler)();
        });
        parent->addAction(action);
    };
    auto* file = new QMenu("&File", MainMenu1);
    file->setObjectName("File1");
    // The menu's action carries the name too, since menuItem searches among actions and not menus.
    file->menuAction()->setObjectName("File1");
    MainMenu1->addMenu(file);
    add(file, "New1", "&New", &TDataForm::New1Click, QKeySequence::New);
    add(file, "Open1", "&Open", &TDataForm::Open1Click, QKeySequence::Open);
    add(file, "Save1", "&Save", &TDataForm::Save1Click, QKeySequence::Save);
    add(file, "SaveAs1", "S&ave As", &TDataForm::SaveAs1Click, QKeySequence::SaveAs);
    add(file, "Close1", "&Close", &TDataForm::Close1Click);
    add(file, "Print1", "&Print", &TDataForm::Print1Click, QKeySequence::Print);
    add(file, "Exit1", "&Exit", &TDataForm::Exit1Click);

    // Added to the bar itself, so one click runs these commands without opening a menu.
    add(MainMenu1, "InserRow1", "&Insert Row", &TDataForm::InserRow1Click);
    add(MainMenu1, "DeleteRow1", "&Delete Row", &TDataForm::DeleteRow1Click);
    add(MainMenu1, "AddCol1", "&Add Col", &TDataForm::AddCol1Click);
    add(MainMenu1, "DeleteCol1", "D&elete Col", &TDataForm::DeleteCol1Click);

    auto* stats = new QMenu("&Statistics", MainMenu1);
    stats->setObjectName("Statistics1");
    stats->menuAction()->setObjectName("Statistics1");
    stats->setToolTip("Get descriptive statistics");
    stats->menuAction()->setStatusTip("Get descriptive statistics");
    MainMenu1->addMenu(stats);
    add(stats, "Descriptive1", "&Descriptive", &TDataForm::Descriptive1Click);
    add(stats, "LinearRegression1", "&Linear Regression", &TDataForm::LinearRegression1Click);
    add(stats, "RegressionWithWorking1", "Regression with &Working", &TDataForm::RegressionWithWorking1Click);
}

QAction* TDataForm::menuItem(const QString& name) const {
    // The search goes down into the menus, so commands at either level are found; an unknown name
    // gives null.
    const auto all = MainMenu1->findChildren<QAction*>(name);
    return all.isEmpty() ? nullptr : all.front();
}

void TDataForm::setRegressDlg(TRegressDlg* dlg) {
    // Null is allowed: it forgets the dialog, and the Linear Regression command then does nothing.
    m_regress = dlg;
    if (dlg == nullptr) return;
    connect(dlg, &TRegressDlg::regressed, this, [this] {
        showTable(false);
        // Scrolls to the newest results at the end. It has to follow showTable, because setting
        // the memo's text puts the view back at the top.
        Memo1->verticalScrollBar()->setValue(Memo1->verticalScrollBar()->maximum());
    });
}

// Brings every control in line with the table, and the commands that change the table end here.
// Pass true when the contents may have been replaced as a whole, as after New, Open, Close or a
// recovery, and false after a change within the same table.
void TDataForm::showTable(bool replaced) {
    if (replaced)
        m_model->reload();
    else
        m_model->refresh();
    setWindowTitle(titleFor(m_table.caption));
    DataGrid->verticalHeader()->setFixedWidth(m_table.headerColumnWidth);
    // The model is brought up to date first, since the index comes from it. Note that cellIndex
    // takes the column before the row.
    DataGrid->setCurrentIndex(m_model->cellIndex(m_table.currentCol, m_table.currentRow));
    m_statModel->refresh();
    StatGrid->setVisible(m_table.statGridVisible);
    QString memo;
    for (const std::string& line : m_table.memo)
        memo += q(line) + '\n';
    // Set only when it differs, because setting the text would lose the reader's scroll position
    // and selection. Each line ends in a newline, the last one too, so the comparison holds for an
    // unchanged memo.
    if (Memo1->toPlainText() != memo) Memo1->setPlainText(memo);
    // With the memo showing, spare height is shared 2 to 1 between the grid and the bottom row;
    // without it the grid takes all of it.
    Memo1->setVisible(m_table.memoVisible);
    if (auto* layout = qobject_cast<QBoxLayout*>(centralWidget()->layout()))
        layout->setStretch(1, m_table.memoVisible ? 1 : 0);
}

void TDataForm::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Runs on the first showing alone; later ones through showAgain keep the table as it stands.
    if (!m_entered) {
        // The grid is the window's active control: showing the window enters it.
        m_entered = true;
        DataGrid->setFocus();
        // Called directly, because the focus hook ignores a focus that comes from no widget or
        // from another window, as it does when this one opens.
        DataGridEnter();
    }
}

void TDataForm::closeEvent(QCloseEvent* event) {
    // Qt is never left to close the window: the event is refused, and Exit1Click hides the window
    // if the table agrees to be left. The edit is committed here because this path does not pass
    // through the menu's wrapper.
    event->ignore();
    m_grid->finishEdit();
    Exit1Click();
}

void TDataForm::showAgain() {
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, Qt::black);
    pal.setColor(QPalette::Text, Qt::black);
    setPalette(pal);
    const State& s = m_table.state();
    // What shows is taken from the program's state and not from the last showing, so parts put
    // away by hideStatistics come back if the state still has them on.
    m_table.statGridVisible = s.STATSCALLED;
    m_table.memoVisible = s.REGRESSING;
    showTable(false);
    show();
    raise();
    activateWindow();
}

// Clears the table's flags as well as hiding the widgets, otherwise the next showTable would bring
// them back. The state read by showAgain is left alone.
void TDataForm::hideStatistics() {
    m_table.statGridVisible = false;
    m_table.memoVisible = false;
    StatGrid->hide();
    Memo1->hide();
    if (auto* layout = qobject_cast<QBoxLayout*>(centralWidget()->layout())) layout->setStretch(1, 0);
}

void TDataForm::recover(const RecoveredTable& copy) {
    // Shown first: entering the grid for the first time starts an empty table.
    showAgain();
    // Put in after the window is shown, and then shown as a replaced table, so the models reload.
    restoreTable(m_table, copy);
    showTable(true);
}

// Reached from the first showing and from the focus hook.
void TDataForm::DataGridEnter() {
    m_table.DataGridEnter();
    showTable(false);
}

void TDataForm::InserRow1Click() {
    m_table.InserRow1Click();
    showTable(false);
}

void TDataForm::DeleteRow1Click() {
    m_table.DeleteRow1Click();
    showTable(false);
}

void TDataForm::AddCol1Click() {
    m_table.AddCol1Click();
    showTable(false);
}

void TDataForm::DeleteCol1Click() {
    m_table.DeleteCol1Click(m_prompts);
    showTable(false);
}

void TDataForm::New1Click() {
    // The window is redrawn whatever the table did with the request, so no result has to be looked
    // at here.
    m_table.New1Click(m_prompts);
    showTable(true);
}

void TDataForm::Open1Click() {
    m_table.Open1Click(m_prompts);
    showTable(true);
}

void TDataForm::Save1Click() {
    m_table.Save1Click(m_prompts);
    showTable(false);
}

void TDataForm::SaveAs1Click() {
    m_table.SaveAs1Click(m_prompts);
    showTable(false);
}

void TDataForm::Close1Click() {
    m_table.Close1Click(m_prompts);
    showTable(true);
}

void TDataForm::Print1Click() {
    // Commits the edit for callers other than the menu; after the menu's own commit it finds
    // nothing to do.
    m_grid->finishEdit();
    m_table.preparePrint();
    showTable(false);
    // The on-screen width of grid column 1, used unchanged as a distance on paper.
    const int columnWidth = DataGrid->columnWidth(0);
    m_prompts.print([this, columnWidth](PrintSurface& page) {
        // Set before the layout, because the row height is measured from the font in use.
        page.setFont(10, colors::black);
        const std::vector<PrintPage> pages =
            m_table.printLayout(page.textHeight("M"), page.pageHeight(), columnWidth);
        for (std::size_t i = 0; i < pages.size(); ++i) {
            // A break goes between pages and not before the first: three pages make two breaks.
            // The font is set anew on each page.
            if (i > 0) {
                page.newPage();
                page.setFont(10, colors::black);
            }
            for (const PrintItem& item : pages[i])
                page.textOut(item.x, item.y, item.text);
        }
    });
}

void TDataForm::Exit1Click() {
    // The asker tells the table which control wants to leave; the menu, the window's close button
    // and the plot button all meet in leave.
    leave(SaveAsker::Exit1);
}

void TDataForm::CloseToPlotClick() {
    m_grid->finishEdit();
    leave(SaveAsker::CloseToPlot);
}

void TDataForm::leave(SaveAsker asker) {
    // False means the table is not to be left, and the window then stays open. The display is
    // refreshed in both cases, as the call may have changed the table.
    const bool left = m_table.Exit1Click(m_prompts, asker);
    showTable(false);
    if (!left) return;
    // Hidden and not destroyed, so showAgain can bring back the same window. The signal comes
    // last, so its receivers find the window already gone from the screen.
    hide();
    emit tableLeft();
}

void TDataForm::Descriptive1Click() {
    m_table.Descriptive1Click();
    showTable(false);
}

void TDataForm::RegressionWithWorking1Click() {
    const std::size_t before = m_table.memo.size();
    appendRegressionWorking(m_table);
    showTable(false);
    // As after a plain regression, the scroll follows showTable so that the new lines are in view.
    Memo1->verticalScrollBar()->setValue(Memo1->verticalScrollBar()->maximum());
    // The working is too long for the memo: it also gets a window of its own.
    if (m_working == nullptr) m_working = new TWorkingForm(m_prompts, this);
    m_working->showWorking({m_table.memo.begin() + static_cast<std::ptrdiff_t>(before), m_table.memo.end()});
}

// Null until Regression with Working has been run once.
TWorkingForm* TDataForm::workingForm() const {
    return m_working;
}

void TDataForm::LinearRegression1Click() {
    // Without a dialog from setRegressDlg there is nothing to open. The call returns at once after
    // showing it; the results arrive later through its regressed signal.
    if (m_regress == nullptr) return;
    m_regress->show();
    m_regress->raise();
    m_regress->activateWindow();
}

} // namespace ximo
