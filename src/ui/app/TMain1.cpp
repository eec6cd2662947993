// The main menu window.
#include "ui/app/TMain1.h"

#include "plot/title_picture.h"
#include "ui/graph/TScreen1.h"
#include "ui/qt/QPainterCanvas.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>

namespace ximo {

namespace {
// Builds the main menu in code and turns a click into a mode for the graph window. A button's slot
// stores its mode in the shared State through choose(), and CHOSEN() then prepares that state and
// shows or refreshes the graph window. The graph window is handed in later by setScreen(); until
// then a choice changes the state but shows nothing. Quit takes its own path: it closes this
// window, and closeEvent() emits closed(). The order of these labels must match the order in which
// the buttons are connected.
constexpr std::array<const char*, 6> modeLabels{"Draw functions in Rectangular Coordinates",
                                                "Draw functions in Polar Coordinates",
                                                "Draw sets of 2 parametric equations",
                                                "Draw data points from a text file",
                                                "Integrate functions in Rectangular Coordinates",
                                                "Quit"};

const char* const noteText =
    "Welcome to Ximo.\n\n"
    "Pick a choice on the left: a graph window opens in that mode. "
    "Enter a function there, then press Draw and watch it being drawn point by point.\n\n"
    "In the graph window, Exit brings you back here.";

} // namespace

TMain1::TMain1(State& state, Prompts& prompts, QWidget* parent)
    : QWidget(parent), m_state(state), m_prompts(prompts) {
    setObjectName("Main1");
    setWindowTitle("Ximo Main Menu");
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0, 0, 255));
    setPalette(pal);
    // The width leaves equal margins: 65 + 480 + 20 + 240 = 805 is the right edge of Panel2, and
    // 65 more make 870.
    setFixedSize(870, 430);

    Panel1 = new QFrame(this);
    Panel1->setObjectName("Panel1");
    Panel1->setFrameShape(QFrame::Panel);
    Panel1->setFrameShadow(QFrame::Raised);
    Panel1->setAutoFillBackground(true);
    // The rule names the panel by its object name because QLabel is a QFrame as well: a plain
    // QFrame rule would also colour the labels inside.
    Panel1->setStyleSheet("QFrame#Panel1 { background-color: #FFFBF0; }");
    Panel1->setGeometry(65, 40, 480, 340);

    QFont bold = font();
    bold.setBold(true);
    bold.setPixelSize(14);
    for (int i = 0; i < 6; ++i) {
        // The ampersand makes the digit the button's keyboard shortcut.
        auto* b = new QPushButton(QString("&%1").arg(i + 1), Panel1);
        b->setObjectName(QString("Btn%1").arg(i + 1));
        // The button shows only its number; a screen reader reads what it chooses.
        b->setAccessibleName(QString("%1: %2").arg(i + 1).arg(modeLabels[std::size_t(i)]));
        // Rows are 52 pixels apart: the sixth starts at 20 + 5 * 52 = 280 and ends at 316, inside
        // the panel's 340.
        b->setGeometry(20, 20 + i * 52, 44, 36);
        Buttons[std::size_t(i)] = b;
        auto* l = new QLabel(modeLabels[std::size_t(i)], Panel1);
        l->setObjectName(QString("Label%1").arg(i + 1));
        l->setFont(bold);
        l->setGeometry(78, 20 + i * 52, 390, 36);
        l->setBuddy(b);
        Labels[std::size_t(i)] = l;
    }
    connect(Buttons[0], &QPushButton::clicked, this, &TMain1::Btn1Click);
    connect(Buttons[1], &QPushButton::clicked, this, &TMain1::Btn2Click);
    connect(Buttons[2], &QPushButton::clicked, this, &TMain1::Btn3Click);
    connect(Buttons[3], &QPushButton::clicked, this, &TMain1::Btn4Click);
    connect(Buttons[4], &QPushButton::clicked, this, &TMain1::Btn5Click);
    connect(Buttons[5], &QPushButton::clicked, this, &TMain1::Btn6Click);

    Panel2 = new QFrame(this);
    Panel2->setObjectName("Panel2");
    Panel2->setFrameShape(QFrame::Panel);
    Panel2->setFrameShadow(QFrame::Raised);
    Panel2->setAutoFillBackground(true);
    Panel2->setStyleSheet("QFrame#Panel2 { background-color: #FFFBF0; }");
    Panel2->setGeometry(565, 40, 240, 340);

    Memo1 = new QPlainTextEdit(Panel2);
    Memo1->setObjectName("Memo1");
    Memo1->setAccessibleName("Welcome");
    Memo1->setReadOnly(true);
    Memo1->setPlainText(noteText);
    Memo1->setStyleSheet("QPlainTextEdit { color: yellow; background-color: maroon; }");
    Memo1->setGeometry(10, 10, 220, 150);

    Image1 = new QLabel(Panel2);
    Image1->setObjectName("Image1");
    Image1->setGeometry(10, 170, 220, 160);
    // Painted once at the exact size of Image1, so the label shows it unscaled; the pixmap keeps
    // its own copy after the canvas is gone.
    QPainterCanvas picture(220, 160);
    drawTitlePicture(picture);
    Image1->setPixmap(QPixmap::fromImage(picture.image()));
}

void TMain1::placePanels() {
    Panel1->move(65, Panel1->y());
    // Follows Panel1's real width: 65 + 480 + 20 puts it at 565.
    Panel2->move(Panel1->x() + Panel1->width() + 20, Panel2->y());
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // On a free area of 1920 by 1080 at the origin the centre is (959, 539), so the window's
        // corner goes to (524, 324). Without a screen the window stays where it is.
        move(area.center() - QPoint(width() / 2, height() / 2));
    }
}

void TMain1::Btn1Click() {
    choose(modes::rectangular);
}
void TMain1::Btn2Click() {
    choose(modes::polar);
}
void TMain1::Btn3Click() {
    choose(modes::parametric);
}
void TMain1::Btn4Click() {
    choose(modes::data);
}
void TMain1::Btn5Click() {
    choose(modes::integrals);
}

void TMain1::Btn6Click() {
    // Set directly rather than through choose(), as no graph window is to be prepared.
    m_state.CHOICE = modes::exit;
    m_prompts.beep();
    close();
}

void TMain1::choose(char mode) {
    // CHOICE must be set first, because CHOSEN() takes the mode from the state and not from an
    // argument.
    m_state.CHOICE = mode;
    CHOSEN();
}

void TMain1::CHOSEN() {
    // This method is public and may find any value in CHOICE. One outside the five graph modes
    // changes nothing. The comparison relies on the mode values lying in order from rectangular to
    // integrals.
    if (m_state.CHOICE < modes::rectangular || m_state.CHOICE > modes::integrals) return;
    // Stands in when Qt reports no screen.
    QSize screenSize(1440, 900);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) screenSize = screen->size();
    // The qualifier is needed: a plain CHOSEN would name this method.
    ximo::CHOSEN(m_state, screenSize.width(), screenSize.height());
    if (m_screen == nullptr) return;
    m_screen->FIRST();
    // A graph window still open from an earlier choice is set up again for the new mode.
    if (m_screen->isVisible())
        m_screen->FormShow();
    else
        m_screen->show();
    m_screen->raise();
    // Lets the graph window paint before the message below blocks.
    QApplication::processEvents();
    if (m_state.CHOICE == modes::data) m_prompts.message("Click on Data Table to enter your data");
}

void TMain1::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    // Emitted for Quit and for the window frame's close button alike, after the base class has
    // handled the event.
    emit closed();
}

} // namespace ximo
