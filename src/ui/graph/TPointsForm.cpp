// The list of the points marked on the plot.
#include "ui/graph/TPointsForm.h"

#include "graph/marked_points.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace ximo {

// Shows marked points in a read-only table and keeps the same rows as text for the clipboard.
// showPoints turns the marks into rows once, then fills both the table and m_text from them, so
// Copy gives what the table lists. Close only hides the window, so its rows and text are still
// there when it is shown again.
TPointsForm::TPointsForm(QWidget* parent) : QWidget(parent, Qt::Tool) {
    setObjectName("PointsForm");
    setWindowTitle("Points");
    PointsTable = new QTableWidget(0, 3, this);
    PointsTable->setObjectName("PointsTable");
    PointsTable->setHorizontalHeaderLabels({"Kind", "x", "y"});
    PointsTable->verticalHeader()->hide();
    PointsTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    PointsTable->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    CopyBtn = new QPushButton("&Copy", this);
    CopyBtn->setObjectName("CopyBtn");
    CloseBtn = new QPushButton("Close", this);
    CloseBtn->setObjectName("CloseBtn");
    connect(CopyBtn, &QPushButton::clicked, this, &TPointsForm::CopyBtnClick);
    connect(CloseBtn, &QPushButton::clicked, this, &QWidget::hide);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(CopyBtn);
    buttons->addWidget(CloseBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PointsTable);
    layout->addLayout(buttons);
    resize(360, 260);
}

void TPointsForm::showPoints(const std::vector<MarkedPoint>& marks) {
    const std::vector<MarkRow> rows = markRows(marks);
    // Rows beyond the new count are dropped with their items, so a shorter list leaves no old
    // points behind and an empty one clears the table.
    PointsTable->setRowCount(static_cast<int>(rows.size()));
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        const MarkRow& r = rows[static_cast<std::size_t>(i)];
        int column = 0;
        for (const std::string* cell : {&r.kind, &r.x, &r.y}) {
            auto* item = new QTableWidgetItem(QString::fromStdString(*cell));
            // Column 0, the kind, keeps the default alignment; x and y in columns 1 and 2 are set
            // to the right.
            if (column > 0) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // The table takes ownership of the item and deletes the one it replaces in that cell.
            PointsTable->setItem(i, column++, item);
        }
    }
    m_text = QString::fromStdString(markRowsText(rows));
}

void TPointsForm::CopyBtnClick() {
    QGuiApplication::clipboard()->setText(m_text);
}

} // namespace ximo
