// The help window.
#include "ui/graph/THelp1Dlg.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QVBoxLayout>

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
    FHelp1->setLineWrapMode(QPlainTextEdit::NoWrap);
    FHelp1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    FHelp1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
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
