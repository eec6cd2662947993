// Saving a file so that a failed save never destroys the file it replaces.
#pragma once

#include "files/file_status.h"

#include <optional>
#include <string>
#include <string_view>

namespace ximo {

/// A save in progress: the bytes go into a new hidden file beside the target, which replaces
/// the target only on commit(). A symbolic link is followed to the file it names, which is
/// replaced while the link stays; the file keeps its permission bits. A target that exists
/// but is not a regular file (a device, a FIFO, a folder) is refused. Saving starts by
/// removing stale temporaries of earlier saves to the same folder that were killed midway,
/// and while the save runs, TERM, INT and HUP remove its temporary before ending the program
/// once the program has called installSaveSignalHandlers.
/// A save not committed is abandoned when the object goes: the old file stays as it was.
/// The new file is locked (flock) from its creation until the object goes, or longer
/// through keepLock().
class AtomicFile {
  public:
    /// Starts saving to path; status() tells when it could not start. With a mode, the new
    /// file gets those permission bits whatever the old one had.
    explicit AtomicFile(const std::string& path, std::optional<unsigned> mode = std::nullopt);
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    /// Appends bytes to the new file; false once any write has failed.
    bool write(std::string_view bytes);
    /// Syncs the new file to the disk and renames it over the target. Fails with the first
    /// failure of the save (the old file is then as it was), whose reason names what was
    /// being done ("cannot write /srv/a.txt: No space left on device").
    FileStatus commit();
    /// The first failure so far, or success.
    const FileStatus& status() const { return m_status; }
    /// The system's part of the failure's reason alone ("No space left on device"), for a
    /// caller that words its own message; empty while the save has not failed.
    const std::string& cause() const { return m_cause; }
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
    FileStatus m_status;
    std::string m_cause;
};

/// Writes text to the file path names through an AtomicFile. On failure the reason says why (the old file is
/// then as it was), for example "cannot create a file in the folder /srv: Permission denied".
FileStatus saveFileAtomically(const std::string& path, std::string_view text);

/// Makes TERM, INT and HUP remove the temporaries of the saves in progress before they end
/// the program, for each of them that has its default action (a signal the program ignores,
/// as under nohup, or handles itself keeps its meaning). The program calls it once as it
/// starts; later calls change nothing.
void installSaveSignalHandlers();

/// Whether a file name is one of the temporaries AtomicFile makes (".NAME.ximo-XXXXXX").
bool isSaveTemporaryName(std::string_view name);

} // namespace ximo
