// The smallest Qt Widgets program that shows a window: the yardstick of the window program's
// start (start_bench.sh). It ends once its window is painted, as XIMO_QUIT_AFTER=shown does.
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QTimer>

namespace {

class QuitAfterPaint : public QLabel {
  public:
    using QLabel::QLabel;

  protected:
    bool event(QEvent* e) override {
        const bool handled = QLabel::event(e);
        if (e->type() == QEvent::Paint) QTimer::singleShot(0, qApp, &QApplication::quit);
        return handled;
    }
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QuitAfterPaint window("Hello");
    window.resize(870, 430);
    window.show();
    return app.exec();
}
