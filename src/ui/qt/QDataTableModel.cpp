// The data grid and the statistics grid as Qt item models over the data table.
#include "ui/qt/QDataTableModel.h"

#include <QBrush>
#include <QColor>

namespace ximo {

namespace {
// Shows one DataTable to Qt views through two item models that hold references, so the table must
// outlive them. The data grid model turns Qt's zero-based indexes into the table's one-based
// cells, hands edits and moves of the current cell to the table's hooks, and emits the change
// signals afterwards, since views repaint what they are told about. Changes made directly in the
// table need refresh() or reload().
QString q(const std::string& s) {
    return QString::fromStdString(s);
}
} // namespace

QDataTableModel::QDataTableModel(DataTable& table, QObject* parent)
    : QAbstractTableModel(parent), m_table(table) {}

int QDataTableModel::rowCount(const QModelIndex& parent) const {
    // A valid parent is a cell, and cells of a flat table have no children. The count is the
    // table's maximum, not the rows in use, so the model emits no row insertions as the table
    // grows.
    return parent.isValid() ? 0 : maxDataRow;
}

int QDataTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : maxDataColumn;
}

QColor QDataTableModel::markedHeader() {
    // The colour of an inactive window caption on the classic desktop.
    return QColor(191, 205, 219);
}

QColor QDataTableModel::currentRowBackground() {
    return QColor(236, 242, 250);
}

QVariant QDataTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    // Model column 2 of row 0 is data cell c = 3, r = 1.
    const std::int32_t c = index.column() + 1, r = index.row() + 1;
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return q(m_table.cell(c, r));
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    case Qt::BackgroundRole:
        if (r == m_table.currentRow) return QBrush(currentRowBackground());
        return {};
    default:
        return {};
    }
}

QVariant QDataTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    const bool across = orientation == Qt::Horizontal;
    // Index 0 on the other axis addresses the header line: horizontal section 2 reads cell (3, 0),
    // vertical section 4 reads cell (0, 5).
    const std::int32_t c = across ? section + 1 : 0, r = across ? 0 : section + 1;
    if (c > maxDataColumn || r > maxDataRow) return {};
    switch (role) {
    case Qt::DisplayRole:
        return q(m_table.cell(c, r));
    case Qt::BackgroundRole:
        if (m_table.headerMarked(c, r)) return QBrush(markedHeader());
        return {};
    default:
        return {};
    }
}

Qt::ItemFlags QDataTableModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

bool QDataTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole) return false;
    const std::int32_t c = index.column() + 1, r = index.row() + 1;
    // The hooks run in this order because validation works on the text already in the cell. The
    // signal follows both, so the view rereads the validated text instead of the typed one.
    m_table.DataGridSetEditText(c, r, value.toString().toStdString());
    m_table.DataGridValidateEntry(c, r);
    emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    return true;
}

void QDataTableModel::startEdit(const QModelIndex& index) {
    if (!index.isValid()) return;
    // Taken before the hook runs, because the hook moves the current cell and the old lines could
    // not be found for repainting afterwards.
    const std::int32_t oldCol = m_table.currentCol, oldRow = m_table.currentRow;
    const std::int32_t c = index.column() + 1, r = index.row() + 1;
    m_table.DataGridGetEditText(c, r);
    // The hook may write the headers of a new last row and column.
    repaintLines(oldCol, oldRow);
    repaintLines(c, r);
}

void QDataTableModel::setCurrent(const QModelIndex& index) {
    if (!index.isValid()) return;
    const std::int32_t oldCol = m_table.currentCol, oldRow = m_table.currentRow;
    const std::int32_t c = index.column() + 1, r = index.row() + 1;
    // A move to the cell that is already current calls no hook and repaints nothing.
    if (c == oldCol && r == oldRow) return;
    m_table.DataGridBeforeSelection(c, r);
    repaintLines(oldCol, oldRow);
    repaintLines(c, r);
}

void QDataTableModel::repaintLines(std::int32_t c, std::int32_t r) {
    // A column or row outside the data range, such as 0, is skipped, so no signal names a section
    // that does not exist.
    if (c >= 1 && c <= maxDataColumn) emit headerDataChanged(Qt::Horizontal, c - 1, c - 1);
    if (r >= 1 && r <= maxDataRow) {
        emit headerDataChanged(Qt::Vertical, r - 1, r - 1);
        // The whole row is named because the highlight spans it; the role tells views that the
        // texts are unchanged.
        emit dataChanged(index(r - 1, 0), index(r - 1, maxDataColumn - 1), {Qt::BackgroundRole});
    }
}

void QDataTableModel::reload() {
    // A reset makes the views drop their selection and current index, which refresh() leaves in
    // place.
    beginResetModel();
    endResetModel();
}

void QDataTableModel::refresh() {
    emit dataChanged(index(0, 0), index(maxDataRow - 1, maxDataColumn - 1));
    emit headerDataChanged(Qt::Horizontal, 0, maxDataColumn - 1);
    emit headerDataChanged(Qt::Vertical, 0, maxDataRow - 1);
}

// ---- StatGrid ----------------------------------------------------------------------------

QStatGridModel::QStatGridModel(const DataTable& table, QObject* parent)
    : QAbstractTableModel(parent), m_table(table) {}

int QStatGridModel::rowCount(const QModelIndex& parent) const {
    // statGrid is indexed by column first, so the length of its first column gives the rows; the
    // columns must be equally long for data() to stay in range.
    return parent.isValid() ? 0 : static_cast<int>(m_table.statGrid[0].size());
}

int QStatGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_table.statGrid.size());
}

QVariant QStatGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const auto c = static_cast<std::size_t>(index.column()), r = static_cast<std::size_t>(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return q(m_table.statGrid[c][r]);
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(
            Qt::Alignment((c == 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter));
    case Qt::BackgroundRole:
        // The fixed header column and row.
        if (c == 0 || r == 0) return QBrush(QColor(240, 240, 240));
        return {};
    default:
        return {};
    }
}

void QStatGridModel::refresh() {
    emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

} // namespace ximo
