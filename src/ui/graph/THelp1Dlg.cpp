// The help window.
#include "ui/graph/THelp1Dlg.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QVBoxLayout>

#include <algorithm>

namespace ximo {

THelp1Dlg::THelp1Dlg(QWidget* parent) : QDialog(parent) {
    setObjectName("Help1Dlg");
    setWindowTitle("XimoHelp");
    setModal(false);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(166, 202, 240));
    setPalette(pal);
    resize(720, 560);

    FHelp1 = new QPlainTextEdit(this);
    FHelp1->setObjectName("FHelp1");
    FHelp1->setReadOnly(true);
    // Lines longer than the window is wide (a small screen) wrap rather than run off its edge.
    FHelp1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    FHelp1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    FHelp1->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Reachable from the keyboard, to scroll and to be read out.
    FHelp1->setFocusPolicy(Qt::StrongFocus);
    FHelp1->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    FHelp1->setAccessibleName("Ximo help text");
    QFont mono("DejaVu Sans Mono");
    mono.setStyleHint(QFont::Monospace);
    mono.setPixelSize(14);
    FHelp1->setFont(mono);
    FHelp1->setStyleSheet("QPlainTextEdit { background-color: #FFFBF0; color: navy; }");
    FHelp1->setPlainText(QString::fromUtf8(ximoHelpText()));

    CloseBtn = new QPushButton("Close", this);
    CloseBtn->setObjectName("CloseBtn");
    connect(CloseBtn, &QPushButton::clicked, this, &THelp1Dlg::CloseBtnClick);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(FHelp1);
    layout->addWidget(CloseBtn, 0, Qt::AlignHCenter);

    // Wide enough for the longest line of the text, within the screen, so that on a screen
    // that has the room no line wraps.
    const QFontMetrics metrics(mono);
    int widest = 0;
    for (QTextBlock b = FHelp1->document()->begin(); b.isValid(); b = b.next())
        widest = std::max(widest, metrics.horizontalAdvance(b.text()));
    const QMargins around = layout->contentsMargins();
    int width = widest + around.left() + around.right() + FHelp1->verticalScrollBar()->sizeHint().width() +
                2 * FHelp1->frameWidth() + 2 * int(FHelp1->document()->documentMargin()) + 4;
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        width = std::min(width, screen->availableGeometry().width());
    resize(std::max(width, 720), 560);
}

void THelp1Dlg::CloseBtnClick() {
    close();
}

void THelp1Dlg::showSection(const std::string& title) {
    const QString wanted = QString::fromStdString(title);
    int line = 0;
    for (QTextBlock b = FHelp1->document()->begin(); b.isValid(); b = b.next())
        if (b.text() == wanted) {
            line = b.blockNumber();
            FHelp1->setTextCursor(QTextCursor(b));
            break;
        }
    show();
    raise();
    activateWindow();
    FHelp1->verticalScrollBar()->setValue(line);
    FHelp1->setFocus();
}

} // namespace ximo
