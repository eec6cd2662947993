// Fails a window test when a modal dialog opens that the test did not ask for, and
// closes it, so the test ends instead of hanging.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <map>

namespace ximo::testing {

class ModalWatchdog : public QObject {
  public:
    /// Closes a modal dialog that has stood unanswered for `ms` since it was last shown (at the
    /// second tick that finds it so), so a ModalDriver (which answers within a few
    /// milliseconds) always comes first, also when the same dialog object opens again at once
    /// or the process stood still for a while. XIMO_TEST_TIME_SCALE (a whole factor, set by
    /// the sanitizer run, where every step takes several times longer) stretches `ms`.
    explicit ModalWatchdog(int ms = 50) : m_ms(ms * timeScale()) {
        m_clock.start();
        QApplication::instance()->installEventFilter(this);
        m_timer.setInterval(m_ms);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            QWidget* w = QApplication::activeModalWidget();
            if (w == nullptr) return;
            const auto shown = m_shownAt.find(w);
            if (shown != m_shownAt.end() && m_clock.elapsed() - shown->second < m_ms) return;
            // Overdue: closed on the next tick if it still stands. When the whole process was
            // held up (a busy machine), this tick may come before the driver's; the driver
            // polls more often, so its turn comes before the next one.
            if (m_due != w) {
                m_due = w;
                return;
            }
            m_due = nullptr;
            m_seen += w->windowTitle() + ";";
            if (auto* d = qobject_cast<QDialog*>(w))
                d->reject();
            else
                w->close();
        });
        m_timer.start();
    }
    ~ModalWatchdog() override { QApplication::instance()->removeEventFilter(this); }
    ModalWatchdog(const ModalWatchdog&) = delete;
    ModalWatchdog& operator=(const ModalWatchdog&) = delete;

    /// Titles of the unexpected dialogs seen so far, separated by ";".
    const QString& seen() const { return m_seen; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            m_shownAt[static_cast<QWidget*>(watched)] = m_clock.elapsed();
            if (watched == m_due) m_due = nullptr;
        }
        return false;
    }

  private:
    static int timeScale() {
        bool ok = false;
        const int scale = qEnvironmentVariableIntValue("XIMO_TEST_TIME_SCALE", &ok);
        return ok && scale > 1 ? scale : 1;
    }

    int m_ms;
    QTimer m_timer;
    QElapsedTimer m_clock;
    std::map<QWidget*, qint64> m_shownAt;
    QPointer<QWidget> m_due; // the dialog found overdue on the last tick
    QString m_seen;
};

} // namespace ximo::testing
