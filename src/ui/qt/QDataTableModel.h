// Qt item models over the data table: the data grid and the statistics grid read and write
// the one DataTable; nothing is copied.
#pragma once

#include "datatable/data_table.h"

#include <QAbstractTableModel>

namespace ximo {

/// The data grid as a table model: model row r - 1 and column c - 1 are data cell (c, r);
/// the grid's header row and column are the header sections. Edits go through the table's
/// editing hooks.
class QDataTableModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    explicit QDataTableModel(DataTable& table, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    /// The end of an edit: the text goes into the cell and is validated ("nan", the cell
    /// format, or empty).
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    /// The start of an edit: the table in use grows to the cell, which becomes current.
    void startEdit(const QModelIndex& index);
    /// The grid's current cell moved: the table follows, and the marked headers and the
    /// highlighted row are repainted.
    void setCurrent(const QModelIndex& index);
    /// The model index of data cell (c, r).
    QModelIndex cellIndex(std::int32_t c, std::int32_t r) const { return index(r - 1, c - 1); }

    /// The table was replaced (a load, New, Close): the views start afresh.
    void reload();
    /// Cells or headers changed in place (rows or columns moved, normalisation).
    void refresh();

    /// Background of a header cell in the current cell's row or column.
    static QColor markedHeader();
    /// Background of the current cell's row.
    static QColor currentRowBackground();

  private:
    void repaintLines(std::int32_t c, std::int32_t r);

    DataTable& m_table;
};

/// StatGrid: 6 columns by 5 rows of the Descriptive results; column 0 and row 0 are drawn
/// as fixed cells.
class QStatGridModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    explicit QStatGridModel(const DataTable& table, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    /// The results changed.
    void refresh();

  private:
    const DataTable& m_table;
};

} // namespace ximo
