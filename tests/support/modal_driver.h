// Answers the next modal dialog from a Qt Test: the answer runs once the dialog is on screen.
// The window-test fixture's watchdog leaves a dialog to the driver for its first moments and then
// closes it, so a dialog nobody answers fails the test instead of hanging it.
#pragma once

#include "support/modal_watchdog.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <vector>

namespace ximo::testing {

/// Runs the answers in turn, each on the next modal dialog that appears (polling the event
/// loop), and returns at once; the caller then opens the dialog. `answered` counts the dialogs
/// answered; an answer not needed within `timeoutMs` is dropped.
class ModalDriver {
  public:
    explicit ModalDriver(std::function<void(QWidget*)> answer, int timeoutMs = 5000)
        : ModalDriver(std::vector<std::function<void(QWidget*)>>{std::move(answer)}, timeoutMs) {}
    explicit ModalDriver(std::vector<std::function<void(QWidget*)>> answers, int timeoutMs = 5000)
        : m_answers(std::move(answers)) {
        m_clock.start();
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this, timeoutMs] {
            QWidget* w = QApplication::activeModalWidget();
            // A dialog still on screen after its answer is the same question, not the next one.
            if (w != nullptr && !(w == m_last && w->isVisible())) {
                m_last = w;
                m_answers[answered++](w);
                if (answered == m_answers.size()) m_timer.stop();
            } else if (m_clock.elapsed() > timeoutMs) {
                m_timer.stop();
            }
        });
        m_timer.start();
    }
    std::size_t answered = 0;

  private:
    std::vector<std::function<void(QWidget*)>> m_answers;
    QPointer<QWidget> m_last;
    QTimer m_timer;
    QElapsedTimer m_clock;
};

} // namespace ximo::testing
