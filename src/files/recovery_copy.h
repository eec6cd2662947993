// Recovery copies of unsaved work, kept in the user's data folder while the program runs.
#pragma once

#include "files/file_status.h"

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ximo {

/// A copy that a program left behind when it ended without a clean exit.
struct LeftCopy {
    std::string path;
    std::time_t savedAt = 0;
    bool interrupted = false; // a program ended while it was reading the copy
};

/// This program's recovery copy of one kind of work ("table", "lesson") in a folder: the
/// file "KIND-SECONDS-RANDOM.recovery", a name no other program takes, replaced atomically
/// on each write. While the program lives it holds a lock (flock) on its copy, which the
/// system drops when the program ends however it ends; a copy whose lock is held is never
/// offered or touched by another program. Copies are found in the folder and in older
/// folders given, where earlier versions kept them as "KIND-PID.recovery".
class RecoveryCopy {
  public:
    RecoveryCopy(std::string folder, std::string kind, std::vector<std::string> olderFolders = {});
    /// Lets the lock go; a copy not removed stays, to be offered at a later start.
    ~RecoveryCopy();
    RecoveryCopy(const RecoveryCopy&) = delete;
    RecoveryCopy& operator=(const RecoveryCopy&) = delete;

    /// Writes text as this program's copy (0600), making the folder when needed and
    /// keeping it the user's own (0700).
    FileStatus write(std::string_view text);
    /// Removes this program's copy (a save or a clean exit).
    void remove();
    /// The copies of this kind that no running program holds, newest first.
    std::vector<LeftCopy> leftBehind() const;

    const std::string& path() const { return m_path; }
    const std::string& kind() const { return m_kind; }

  private:
    std::string m_folder;
    std::string m_kind;
    std::vector<std::string> m_olderFolders;
    std::string m_path;
    int m_lock = -1; // a descriptor of the copy on disk, holding its lock
};

/// A copy left behind, held by this program from claim() on: locked, so that no other
/// program offers it too, and renamed "NAME.opening" while it is read, so that a copy that
/// ends the program while it is read is set aside at the next start instead of read again.
class ClaimedCopy {
  public:
    /// Claims the copy at path; nothing when a running program holds it or it is gone.
    static std::optional<ClaimedCopy> claim(const LeftCopy& copy);
    ~ClaimedCopy();
    ClaimedCopy(ClaimedCopy&& other) noexcept;
    ClaimedCopy& operator=(ClaimedCopy&&) = delete;
    ClaimedCopy(const ClaimedCopy&) = delete;

    /// Reads the copy (at most maxBytes) into text.
    FileStatus read(std::uintmax_t maxBytes, std::string& text) const;
    /// The copy was read whole: it goes back under its own name, still held, so that it is
    /// offered again should the program end before the question is answered.
    void readWhole();
    /// Removes the copy and lets it go.
    void discard();
    /// Renames the copy "NAME.damaged" (never over another file) and lets it go. Returns
    /// where it now is.
    std::string setAside();

  private:
    ClaimedCopy(int fd, std::string name, std::string path);
    void letGo();

    int m_fd = -1;
    std::string m_name; // the copy's own name, "KIND-ID.recovery"
    std::string m_path; // where it is now
};

/// The question that offers a copy: "Recover the unsaved table from 10:42?" for what
/// "table", with the date before the time when the copy is not from the day of now.
std::string recoveryQuestion(const std::string& what, std::time_t savedAt, std::time_t now);

/// "10:42" for a copy saved today, "2026-12-16 10:42" for one of another day.
std::string recoveryTime(std::time_t savedAt, std::time_t now);

} // namespace ximo
