// The recovery copy's timer.
#include "ui/qt/QRecoveryKeeper.h"

#include <QFile>
#include <QStandardPaths>
#include <QString>

namespace ximo {

QRecoveryKeeper::QRecoveryKeeper(RecoveryCopy& copy, Unsaved unsaved, int intervalMs, QObject* parent)
    : QObject(parent), m_copy(copy), m_unsaved(std::move(unsaved)) {
    m_timer.setInterval(intervalMs);
    connect(&m_timer, &QTimer::timeout, this, &QRecoveryKeeper::keep);
    m_timer.start();
}

void QRecoveryKeeper::keep() {
    std::optional<std::string> text = m_unsaved();
    if (text == m_written) return;
    if (!text) {
        m_copy.remove();
        m_written.reset();
    } else if (m_copy.write(*text).ok) {
        m_written = std::move(text);
    }
    // A copy that cannot be written is tried again on the next tick; the work itself is
    // still in the window.
}

void QRecoveryKeeper::finish() {
    m_timer.stop();
    m_copy.remove();
    m_written.reset();
}

namespace {

std::string inDataFolder(const QString& name) {
    return QFile::encodeName(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/" +
                             name)
        .toStdString();
}

} // namespace

std::string recoveryFolder() {
    return inDataFolder("ximo");
}

std::string olderRecoveryFolder() {
    return inDataFolder("Ximo/Ximo");
}

} // namespace ximo
