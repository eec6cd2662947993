// The start-up probe: an event filter that sees the first paint of a window and then ends
// the event loop once that paint is done.
#include "ui/app/StartProbe.h"

#include "ui/app/AppWindows.h"

#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>

#include <cstdlib>
#include <functional>
#include <string_view>

namespace ximo {

namespace {

// Runs then() after the first paint of the watched window, from the event loop, and goes.
class FirstPaint : public QObject {
  public:
    FirstPaint(QWidget& window, std::function<void()> then) : QObject(&window), m_then(std::move(then)) {
        window.installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, qApp, m_then);
            deleteLater();
        }
        return false;
    }

  private:
    std::function<void()> m_then;
};

} // namespace

void quitAfterStartWhenAsked(AppWindows& windows) {
    const char* asked = std::getenv("XIMO_QUIT_AFTER");
    if (asked == nullptr) return;
    const std::string_view point(asked);
    if (point == "shown") {
        new FirstPaint(windows.main, [] { QApplication::quit(); });
    } else if (point == "graph") {
        new FirstPaint(windows.main, [&windows] {
            new FirstPaint(windows.screen, [] { QApplication::quit(); });
            windows.main.Btn1Click();
        });
    }
}

} // namespace ximo
