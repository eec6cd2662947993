// The "Compare Methods" window: the five integration rules side by side, with the table of
// values, errors and orders and the log-log plot of |error| against n.
#pragma once

#include "ui/qt/QPainterCanvas.h"

#include <QWidget>

class QPlainTextEdit;
class QPushButton;

namespace ximo {

class QImageView;
struct RuleComparison;

class TCompareForm : public QWidget {
    Q_OBJECT
  public:
    explicit TCompareForm(QWidget* parent = nullptr);

    /// Shows the table and draws the plot of this comparison.
    void showComparison(const RuleComparison& c);

    QPlainTextEdit* Memo1; // the table, in a fixed-width font
    QImageView* Image1;    // the error plot
    QPushButton* Close1;
    QPainterCanvas& plot() { return m_plot; }

  private:
    QPainterCanvas m_plot;
};

} // namespace ximo
