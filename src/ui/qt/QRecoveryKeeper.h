// Keeps a recovery copy of unsaved work up to date while the window program runs.
#pragma once

#include "files/recovery_copy.h"

#include <QObject>
#include <QTimer>

#include <functional>
#include <optional>
#include <string>

namespace ximo {

/// Every interval asks unsaved() for the text of the work not yet saved: writes it to the
/// copy when it changed, removes the copy when there is none (the work was saved or
/// emptied). The data table and the open lesson use it, each with its own text.
class QRecoveryKeeper : public QObject {
  public:
    using Unsaved = std::function<std::optional<std::string>()>;
    QRecoveryKeeper(RecoveryCopy& copy, Unsaved unsaved, int intervalMs = defaultIntervalMs,
                    QObject* parent = nullptr);

    /// Writes or removes the copy now.
    void keep();
    /// A clean exit: stops keeping and removes the copy.
    void finish();

    static constexpr int defaultIntervalMs = 2000;

  private:
    RecoveryCopy& m_copy;
    Unsaved m_unsaved;
    QTimer m_timer;
    std::optional<std::string> m_written; // the text of the copy on disk
};

/// The folder of the recovery copies, "ximo" in the user's data folder ($XDG_DATA_HOME,
/// ~/.local/share by default), in the system's encoding.
std::string recoveryFolder();
/// Where earlier versions kept their copies ("Ximo/Ximo" in the same data folder), still
/// searched at start.
std::string olderRecoveryFolder();

} // namespace ximo
