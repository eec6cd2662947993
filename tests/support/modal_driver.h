// Answers the next modal dialog from a Qt Test: the answer runs once the dialog is on screen.
// A watchdog closes any modal dialog nobody answered, so a test fails instead of hanging.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace ximo::testing {

/// Runs `answer` on the first modal dialog that appears (polling the event loop), and
/// returns at once; the caller then opens the dialog. If none appears within `timeoutMs`,
/// `answered` stays false.
class ModalDriver {
public:
    explicit ModalDriver(std::function<void(QWidget*)> answer, int timeoutMs = 5000)
        : m_answer(std::move(answer)) {
        m_clock.start();
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this, timeoutMs] {
            if (QWidget* w = QApplication::activeModalWidget()) {
                m_timer.stop();
                answered = true;
                m_answer(w);
            } else if (m_clock.elapsed() > timeoutMs) {
                m_timer.stop();
            }
        });
        m_timer.start();
    }
    bool answered = false;

private:
    std::function<void(QWidget*)> m_answer;
    QTimer m_timer;
    QElapsedTimer m_clock;
};

/// Rejects every modal dialog still open after `ms` and counts it; install one per test.
class ModalWatchdog {
public:
    explicit ModalWatchdog(int ms = 10000) {
        m_timer.setInterval(ms);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (QWidget* w = QApplication::activeModalWidget()) {
                ++closed;
                if (auto* d = qobject_cast<QDialog*>(w)) d->reject();
                else w->close();
            }
        });
        m_timer.start();
    }
    int closed = 0;

private:
    QTimer m_timer;
};

} // namespace ximo::testing
