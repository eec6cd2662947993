// The list of the points marked on the plot: kind, x and y of each, with Copy.
#pragma once

#include "plot/drawn_record.h"

#include <QWidget>

#include <vector>

class QPushButton;
class QTableWidget;

namespace ximo {

class TPointsForm : public QWidget {
    Q_OBJECT
  public:
    explicit TPointsForm(QWidget* parent = nullptr);

    /// Shows these points, one a row, in the order given.
    void showPoints(const std::vector<MarkedPoint>& marks);
    /// The rows as text, tab-separated, as Copy puts them on the clipboard.
    QString pointsText() const { return m_text; }

    QTableWidget* PointsTable;
    QPushButton* CopyBtn;
    QPushButton* CloseBtn;

  private:
    void CopyBtnClick();
    QString m_text;
};

} // namespace ximo
