// The "Compare Methods" window.
#include "ui/numeric/TCompareForm.h"

#include "numeric/error_plot.h"
#include "numeric/rule_comparison.h"
#include "ui/qt/QImageView.h"

#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ximo {

namespace {
// Shows a rule comparison as a text table above an error plot. showComparison turns one
// RuleComparison into both, replacing what was there, and leaves showing the window to its caller.
// The plot is drawn into the canvas m_plot, which Image1 displays, and these two sizes are shared
// by the canvas and the view so that they match.
constexpr int plotWidth = 640, plotHeight = 300;
}

TCompareForm::TCompareForm(QWidget* parent) : QWidget(parent, Qt::Window), m_plot(plotWidth, plotHeight) {
    setObjectName("TCompareForm");
    setWindowTitle("Compare Methods");
    auto* layout = new QVBoxLayout(this);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName("Memo1");
    Memo1->setAccessibleName("The rules compared");
    Memo1->setReadOnly(true);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    Memo1->setMinimumSize(plotWidth, 280);
    layout->addWidget(Memo1);
    Image1 = new QImageView(m_plot, this);
    Image1->setObjectName("Image1");
    Image1->setAccessibleName("Error against the number of subintervals");
    Image1->setFixedSize(plotWidth, plotHeight);
    layout->addWidget(Image1);
    Close1 = new QPushButton("Close", this);
    Close1->setObjectName("Close1");
    Close1->setDefault(true);
    layout->addWidget(Close1, 0, Qt::AlignRight);
    // Closing only hides the window, so the table and the plot are kept and it can be shown again.
    connect(Close1, &QPushButton::clicked, this, &QWidget::hide);
}

void TCompareForm::showComparison(const RuleComparison& c) {
    QString text;
    for (const std::string& line : comparisonLines(c))
        text += QString::fromStdString(line) + '\n';
    Memo1->setPlainText(text);
    drawErrorPlot(c, m_plot);
    // Drawing changes the canvas only; update schedules the repaint that brings the new plot to
    // the screen.
    Image1->update();
}

} // namespace ximo
