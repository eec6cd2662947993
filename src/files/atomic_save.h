// Saving a file so that a failed save never destroys the file it replaces.
#pragma once

#include "files/file_status.h"

#include <optional>
#include <string>
#include <string_view>

namespace ximo {

/// Why a save failed: what was being done ("cannot write /srv/a.txt") and the system's
/// reason ("No space left on device").
struct SaveFailure {
    std::string action;
    std::string reason;
    std::string text() const { return action + ": " + reason; }
};

/// A save in progress: the bytes go into a new hidden file beside the target, which replaces
/// the target only on commit(). A symbolic link is followed to the file it names, which is
/// replaced while the link stays; the file keeps its permission bits. A target that exists
/// but is not a regular file (a device, a FIFO, a folder) is refused. Saving starts by
/// removing stale temporaries of earlier saves to the same folder that were killed midway,
/// and while the save runs, TERM, INT and HUP remove its temporary before ending the program.
/// A save not committed is abandoned when the object goes: the old file stays as it was.
/// The new file is locked (flock) from its creation until the object goes, or longer
/// through keepLock().
class AtomicFile {
  public:
    /// Starts saving to path; failure() tells when it could not start. With a mode, the new
    /// file gets those permission bits whatever the old one had.
    explicit AtomicFile(const std::string& path, std::optional<unsigned> mode = std::nullopt);
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    /// Appends bytes to the new file; false once any write has failed.
    bool write(std::string_view bytes);
    /// Syncs the new file to the disk and renames it over the target. Returns nothing on
    /// success, otherwise the first failure (the old file is then as it was).
    [[nodiscard]] std::optional<SaveFailure> commit();
    /// The first failure so far, if any.
    const std::optional<SaveFailure>& failure() const { return m_failure; }
    /// A descriptor of the new file (close-on-exec) that keeps its lock after commit, for the
    /// caller to close; -1 when there is none (a failed start, no descriptor left).
    [[nodiscard]] int keepLock() const;

  private:
    void fail(const std::string& action);
    void abandon();

    std::string m_path;   // as given, for messages
    std::string m_target; // the file replaced, links followed
    std::string m_temp;   // the temporary beside it
    int m_fd = -1;
    int m_slot = -1; // where the signal handlers find m_temp
    std::optional<SaveFailure> m_failure;
};

/// Writes text to the file path names through an AtomicFile. On failure the reason says why (the old file is
/// then as it was), for example "cannot create a file in the folder /srv: Permission denied".
FileStatus saveFileAtomically(const std::string& path, std::string_view text);

/// Whether a file name is one of the temporaries AtomicFile makes (".NAME.ximo-XXXXXX").
bool isSaveTemporaryName(std::string_view name);

} // namespace ximo
