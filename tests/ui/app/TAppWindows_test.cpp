// Every window of the program at once, as the program makes them: the keys of every menu
// bar in every mode, the names a screen reader reads, and the help each window offers.
#include "state/state.h"
#include "support/scripted_prompts.h"
#include "support/window_test.h"
#include "ui/app/AppWindows.h"
#include "ui/data/TFile1Dlg.h"
#include "ui/data/TWorkingForm.h"
#include "ui/graph/THelp1Dlg.h"
#include "ui/numeric/TCompareForm.h"
#include "ui/qt/QImageView.h"
#include "ui/settings/TAxesDlg.h"
#include "ui/settings/TChange1Dlg.h"
#include "ui/settings/TDomainDlg.h"
#include "ui/settings/TFuncDlg.h"
#include "ui/settings/TParamDlg.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProcess>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>

#include <memory>

using namespace ximo;

namespace {

/// What Alt+letter does in a menu bar: which item it reaches, or why none.
QString altKeyProblem(QWidget& window, QMenuBar& bar, QAction* item) {
    const QKeySequence key = QKeySequence::mnemonic(item->text());
    if (key.isEmpty()) return {};
    const int letter = key[0].key();
    if (!(letter >= Qt::Key_0 && letter <= Qt::Key_9) && !(letter >= Qt::Key_A && letter <= Qt::Key_Z))
        return QString("\"%1\" underlines no letter").arg(item->text());
    QSignalSpy ran(item, &QAction::triggered);
    QTest::keyClick(&window, Qt::Key(letter), Qt::AltModifier);
    QCoreApplication::processEvents();
    bool reached = false;
    if (QMenu* menu = item->menu()) {
        reached = QApplication::activePopupWidget() == menu;
        if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    } else {
        reached = ran.count() == 1;
    }
    bar.setActiveAction(nullptr);
    return reached ? QString() : QString("Alt+%1 does not reach \"%2\"").arg(QChar(letter)).arg(item->text());
}

/// Every visible item of the bar answers its own Alt+letter. Plain items are cut off from
/// their commands first: the key is what is tested, not the command.
QStringList menuBarProblems(QWidget& window, const QString& where) {
    QStringList problems;
    auto* bar = window.findChild<QMenuBar*>();
    if (bar == nullptr) return {where + ": no menu bar"};
    window.show();
    window.raise();
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window)) return {where + ": the window does not become active"};
    for (QAction* item : bar->actions()) {
        if (!item->isVisible() || !item->isEnabled() || item->isSeparator()) continue;
        if (item->menu() == nullptr) QObject::disconnect(item, &QAction::triggered, nullptr, nullptr);
        const QString problem = altKeyProblem(window, *bar, item);
        if (!problem.isEmpty()) problems << where + ": " + problem;
    }
    return problems;
}

/// A menu item the user can see: shown, and so are the menus it is in.
bool offered(QAction* a) {
    if (a->isSeparator() || !a->isVisible() || a->text().isEmpty()) return false;
    for (QObject* p = a->parent(); auto* menu = qobject_cast<QMenu*>(p); p = p->parent())
        if (!menu->menuAction()->isVisible()) return false;
    return true;
}

/// A text a screen reader can read as a name: it holds a letter.
bool readable(const QString& text) {
    for (QChar c : text)
        if (c.isLetter()) return true;
    return false;
}

QString accessibleName(QObject* o) {
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(o);
    return a == nullptr ? QString() : a->text(QAccessible::Name);
}

/// The controls of a window without a name a screen reader can read, its menus and items
/// with a name that starts with a blank or holds no letter, and the window without a title.
QStringList unnamed(QWidget& window) {
    QStringList problems;
    const QString where = window.objectName();
    if (!readable(window.windowTitle())) problems << where + ": no window title";
    for (QWidget* w : window.findChildren<QWidget*>()) {
        // Parts Qt makes inside a control (a spin box's field, a view's scroll bars) are
        // named by the control.
        if (w->objectName().isEmpty() || w->objectName().startsWith("qt_")) continue;
        const bool control = qobject_cast<QAbstractButton*>(w) || qobject_cast<QAbstractSlider*>(w) ||
                             qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractSpinBox*>(w) ||
                             qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractItemView*>(w) ||
                             qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QTextEdit*>(w) ||
                             dynamic_cast<QImageView*>(w) != nullptr;
        if (control && qobject_cast<QScrollBar*>(w) == nullptr && !readable(accessibleName(w)))
            problems << QString("%1: %2 \"%3\"").arg(where, w->objectName(), accessibleName(w));
    }
    for (QAction* a : window.findChildren<QAction*>()) {
        if (!offered(a)) continue;
        if (a->text().contains("& ") || !readable(QString(a->text()).remove('&')))
            problems << QString("%1: menu item %2 reads \"%3\"").arg(where, a->objectName(), a->text());
    }
    return problems;
}

} // namespace

class TAppWindowsTest : public testing::WindowTest {
    Q_OBJECT
  protected:
    void setUp() override {
        m_state = std::make_unique<State>();
        m_prompts = std::make_unique<testing::ScriptedPrompts>();
        m_windows = std::make_unique<AppWindows>(*m_state, *m_prompts);
        m_windows->main.show();
    }
    void tearDown() override {
        m_windows.reset();
        m_prompts.reset();
        m_state.reset();
    }

    void choose(char mode) {
        m_state->CHOICE = mode;
        m_windows->main.CHOSEN();
        m_prompts->messages.clear(); // the greeting of the data mode
    }

  private slots:
    // Each mode is a fresh program: the commands cut off by the walk do not carry over.
    void everyMenuBarItemAnswersItsAltKeyInEveryMode_data() {
        QTest::addColumn<char>("mode");
        for (char mode : std::string("12345"))
            QTest::newRow(QByteArray(1, mode)) << mode;
    }
    void everyMenuBarItemAnswersItsAltKeyInEveryMode() {
        QFETCH(char, mode);
        choose(mode);
        QStringList problems = menuBarProblems(m_windows->screen, QString("graph window, mode %1").arg(mode));
        if (mode == '1') {
            problems << menuBarProblems(m_windows->dataForm, "data window");
            problems << menuBarProblems(m_windows->seriesForm, "series window");
            problems << menuBarProblems(m_windows->funcList, "function values");
            problems << menuBarProblems(m_windows->newtList, "Newton-Raphson list");
        }
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    }

    // Every control of every window, in every mode, has a name with words in it; the plot
    // also describes itself.
    void everyControlHasANameAScreenReaderReads() {
        TAxesDlg axes;
        TChange1Dlg change;
        TDomainDlg domain;
        TFuncDlg funcs;
        TParamDlg params;
        TFile1Dlg confirm;
        TCompareForm compare;
        TWorkingForm working(*m_prompts);
        working.showWorking({"Least squares line"});
        QList<QWidget*> windows = m_windows->all();
        windows << &axes << &change << &domain << &funcs << &params << &confirm << &compare << &working;
        if (auto* help = m_windows->screen.findChild<THelp1Dlg*>()) windows << help;
        QStringList problems;
        for (char mode : std::string("12345")) {
            choose(mode);
            for (QWidget* w : windows)
                problems << unnamed(*w);
        }
        problems.removeDuplicates();
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));

        choose('1');
        m_state->SFUNC = "x^2";
        QTest::mouseClick(m_windows->screen.findChild<QAbstractButton*>("Draw2Btn"), Qt::LeftButton);
        const QString description = m_windows->screen.plotView()->accessibleDescription();
        QVERIFY2(description.contains("Rectangular coordinates") && description.contains("x^2"),
                 qPrintable(description));
    }

    // F1 opens the help at the part about the window it is pressed in; that part exists.
    // The main window's menu bar is drawn over its blue, with the Lesson menu in it.
    void theMainWindowDrawsItsMenuBar() {
        QVERIFY(QTest::qWaitForWindowExposed(&m_windows->main));
        auto* bar = m_windows->main.findChild<QMenuBar*>("MainMenu1");
        QVERIFY(bar);
        QVERIFY(bar->isVisible());
        QVERIFY(bar->height() > 0);
        const QRect lesson = bar->actionGeometry(bar->actions().value(0));
        QVERIFY(!lesson.isEmpty());
        const QImage shot = m_windows->main.grab().toImage();
        const QPoint inside = bar->mapTo(&m_windows->main, QPoint(lesson.right() + 8, lesson.center().y()));
        QCOMPARE(shot.pixelColor(inside), QColor(0xFF, 0xFB, 0xF0));
    }

    // The help is not wrapped, so its window is as wide as its longest line.
    void theHelpShowsItsLinesWhole() {
        auto* help = m_windows->screen.findChild<THelp1Dlg*>();
        QVERIFY(help);
        help->show();
        QVERIFY(QTest::qWaitForWindowExposed(help));
        QCOMPARE(help->FHelp1->horizontalScrollBar()->maximum(), 0);
        help->hide();
    }

    void f1OpensTheHelpAtTheWindowsPart() {
        auto* help = m_windows->screen.findChild<THelp1Dlg*>();
        QVERIFY(help);
        const QString text = QString::fromUtf8(ximoHelpText());
        struct Case {
            QWidget* window;
            char mode;
            const char* section;
        } cases[] = {
            {&m_windows->main, '1', "THE MAIN MENU"}, {&m_windows->screen, '2', "POLAR COORDINATES"},
            {&m_windows->screen, '5', "INTEGRATION"}, {&m_windows->dataForm, '4', "THE DATA TABLE"},
            {&m_windows->seriesForm, '1', "SERIES"},  {&m_windows->funcList, '1', "LISTS OF VALUES"},
            {&m_windows->sliderFm, '1', "SLIDERS"},
        };
        for (const Case& c : cases) {
            choose(c.mode);
            c.window->show();
            c.window->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(c.window));
            QTest::keyClick(c.window->focusWidget() ? c.window->focusWidget() : c.window, Qt::Key_F1);
            QVERIFY(help->isVisible());
            QCOMPARE(help->FHelp1->textCursor().block().text(), QString(c.section));
            QVERIFY(text.contains("\n" + QString(c.section) + "\n"));
            help->hide();
        }
    }

    // The help speaks of every command a menu offers, in every mode.
    void theHelpNamesEveryCommand() {
        const QString text = QString::fromUtf8(ximoHelpText()).toLower();
        QStringList missing;
        for (char mode : std::string("12345")) {
            choose(mode);
            for (QWidget* w : m_windows->all())
                for (QAction* a : w->findChildren<QAction*>()) {
                    if (!offered(a)) continue;
                    const QString name = QString(a->text()).remove('&').trimmed().toLower();
                    if (!text.contains(name)) missing << name;
                }
        }
        missing.removeDuplicates();
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(", ")));
    }

    // What the help says of the built-in functions is what the program computes.
    void theHelpsClaimsAboutFunctionsHold() {
        const QString help = QString::fromUtf8(ximoHelpText()).simplified();
        struct Case {
            const char* claim;   // in the help
            const char* formula; // for `ximo eval`
            const char* printed; // its value, or empty for an error
        } cases[] = {
            {"fac(0) to fac(170) give their values", "fac(170)", "7.25741561926883e+306"},
            {"fac(171) to fac(200) give inf", "fac(200)", "inf"},
            {"a number below 0 or above 200 is an error", "fac(201)", ""},
            {"a number below 0 or above 200 is an error", "fac(-1)", ""},
            {"3, 2.5 and 150 all work", "nroot(32,2.5)", "4"},
            {"3, 2.5 and 150 all work", "nroot(1,150)", "1"},
            {"nroot(-8,3) = -2", "nroot(-8,3)", "-2"},
            {"int(-2.36) = -3", "int(-2.36)", "-3"},
        };
        for (const Case& c : cases) {
            QVERIFY2(help.contains(c.claim), c.claim);
            QProcess eval;
            eval.start(QStringLiteral(XIMO_BINARY), {"eval", "--", c.formula});
            QVERIFY(eval.waitForFinished(30000));
            const QString out = QString::fromUtf8(eval.readAllStandardOutput()).trimmed();
            if (*c.printed == '\0')
                QVERIFY2(eval.exitCode() == 3, c.formula);
            else
                QCOMPARE(out, QString(c.printed));
        }
    }

    // On the small screens of classrooms every control and caption of the graph window lies
    // inside it.
    void smallScreensShowEveryControl_data() {
        QTest::addColumn<QSize>("screen");
        QTest::newRow("1280x720") << QSize(1280, 720);
        QTest::newRow("1366x768") << QSize(1366, 768);
        QTest::newRow("1920x1080") << QSize(1920, 1080);
    }
    void smallScreensShowEveryControl() {
        QFETCH(QSize, screen);
        TScreen1& w = m_windows->screen;
        for (char mode : std::string("12345")) {
            m_state->CHOICE = mode;
            ximo::CHOSEN(*m_state, screen.width(), screen.height());
            w.FIRST();
            if (w.isVisible())
                w.FormShow();
            else
                w.show();
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            QCoreApplication::processEvents();
            const QRect inside = w.rect();
            QStringList problems;
            for (QWidget* c : w.findChildren<QWidget*>()) {
                if (!c->isVisible() || c->objectName().isEmpty() || c->objectName().startsWith("qt_"))
                    continue;
                if (c->parentWidget() != w.centralWidget()) continue;
                const QRect r(c->mapTo(&w, QPoint(0, 0)), c->size());
                if (!inside.contains(r))
                    problems << QString("%1 at %2,%3 %4x%5")
                                    .arg(c->objectName())
                                    .arg(r.x())
                                    .arg(r.y())
                                    .arg(r.width())
                                    .arg(r.height());
            }
            QVERIFY2(problems.isEmpty(), qPrintable(QString("mode %1: ").arg(mode) + problems.join("; ")));
        }
    }

  private:
    std::unique_ptr<State> m_state;
    std::unique_ptr<testing::ScriptedPrompts> m_prompts;
    std::unique_ptr<AppWindows> m_windows;
};

QTEST_MAIN(TAppWindowsTest)
#include "TAppWindows_test.moc"
