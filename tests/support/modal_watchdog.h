// Fails a window test when a modal dialog opens that the test did not ask for, and
// closes it, so the test ends instead of hanging.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QString>
#include <QTimer>
#include <QWidget>

namespace ximo::testing {

class ModalWatchdog {
public:
    /// Closes unexpected dialogs after `ms`; a test that answers dialogs itself gives it longer.
    explicit ModalWatchdog(int ms = 50) {
        m_timer.setInterval(ms);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (QWidget* w = QApplication::activeModalWidget()) {
                m_seen += w->windowTitle() + ";";
                if (auto* d = qobject_cast<QDialog*>(w))
                    d->reject();
                else
                    w->close();
            }
        });
        m_timer.start();
    }
    /// Titles of the unexpected dialogs seen so far, separated by ";".
    const QString& seen() const { return m_seen; }

private:
    QTimer m_timer;
    QString m_seen;
};

} // namespace ximo::testing
