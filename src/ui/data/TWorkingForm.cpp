// The "Regression with Working" window.
#include "ui/data/TWorkingForm.h"

#include "graph/printing.h"
#include "settings/prompts.h"
#include "ui/qt/FixedPitchFont.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace ximo {

// Shows the lines of a regression's working in a read-only memo and offers them to the clipboard
// and the printer. showWorking() replaces the previous content and sizes the window to fit before
// it brings it to the front. It also keeps the lines in m_lines, because Print1Click lays out its
// rows from them, while Copy1Click takes the memo's text. Close only hides the window, so it can
// be filled and shown again.
TWorkingForm::TWorkingForm(Prompts& prompts, QWidget* parent)
    : QWidget(parent, Qt::Window), m_prompts(prompts) {
    setObjectName("TWorkingForm");
    setWindowTitle("Regression with Working");
    setAccessibleName("Regression with Working");
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName("Memo1");
    Memo1->setAccessibleName("The working of the regression");
    Memo1->setReadOnly(true);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setFont(fixedPitchFont());
    Memo1->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);

    Copy1 = new QPushButton("&Copy", this);
    Copy1->setObjectName("Copy1");
    Print1 = new QPushButton("&Print...", this);
    Print1->setObjectName("Print1");
    Close1 = new QPushButton("C&lose", this);
    Close1->setObjectName("Close1");
    Close1->setDefault(true);
    connect(Copy1, &QPushButton::clicked, this, &TWorkingForm::Copy1Click);
    connect(Print1, &QPushButton::clicked, this, &TWorkingForm::Print1Click);
    connect(Close1, &QPushButton::clicked, this, &QWidget::hide);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Copy1);
    buttons->addWidget(Print1);
    buttons->addWidget(Close1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Memo1, 1);
    layout->addLayout(buttons);
}

void TWorkingForm::showWorking(const std::vector<std::string>& lines) {
    m_lines = lines;
    QString text;
    int widest = 0;
    // Measured in the memo's own font, so that widest is the pixel width the longest line really
    // takes.
    const QFontMetrics fm(Memo1->font());
    for (const std::string& line : lines) {
        const QString l = QString::fromStdString(line);
        widest = std::max(widest, fm.horizontalAdvance(l));
        text += l + '\n';
    }
    Memo1->setPlainText(text);

    // Room for every line and the widest one, within the screen's free area.
    const int frame = 2 * Memo1->frameWidth() + 2 * static_cast<int>(Memo1->document()->documentMargin()) + 8;
    // One line more than the text has, because the '\n' after the last line leaves an empty one
    // below it: 10 lines get the height of 11. The scroll bar's width is added whether or not it
    // will show.
    const QSize wanted(widest + frame + Memo1->verticalScrollBar()->sizeHint().width(),
                       fm.lineSpacing() * (static_cast<int>(lines.size()) + 1) + frame);
    // What the layout needs around the memo, such as the button row and margins; a negative
    // difference counts as 0.
    const QSize extra = sizeHint() - Memo1->sizeHint();
    QSize size = wanted + QSize(std::max(0, extra.width()), std::max(0, extra.height()));
    if (const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen()) {
        const QRect free = screen->availableGeometry();
        // At most nine tenths of the free area: 1920 by 1080 allows 1728 by 972.
        size = size.boundedTo(QSize(free.width() * 9 / 10, free.height() * 9 / 10));
    }
    // The minimum is applied after the screen limit and so wins over it on a very small screen.
    resize(size.expandedTo(QSize(360, 240)));
    show();
    raise();
    activateWindow();
}

void TWorkingForm::Copy1Click() {
    QApplication::clipboard()->setText(Memo1->toPlainText());
}

void TWorkingForm::Print1Click() {
    TextPrintout printout;
    printout.lines = printRows(m_lines);
    printout.fixedPitch = true;
    // The function holds printout by reference, so it may only be called while this method is
    // running.
    m_prompts.print([&printout](PrintSurface& page) { printText(page, printout); });
}

} // namespace ximo
