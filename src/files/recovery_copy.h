// Recovery copies of unsaved work, kept in the user's state folder while the program runs.
#pragma once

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
};

/// This program's recovery copy of one kind of work ("table", "lesson") in a folder: the
/// file "KIND-PID.recovery", replaced atomically on each write. Copies of programs still
/// running (another window program of the same user) are never offered or removed.
class RecoveryCopy {
  public:
    RecoveryCopy(std::string folder, std::string kind);

    /// Writes text as this program's copy, making the folder when needed (readable by the
    /// user only). Returns nothing on success, otherwise the reason.
    std::optional<std::string> write(std::string_view text);
    /// Removes this program's copy (a save or a clean exit).
    void remove();
    /// The copies of this kind left by programs that are no longer running, newest first.
    std::vector<LeftCopy> leftBehind() const;

    const std::string& path() const { return m_path; }

  private:
    std::string m_folder;
    std::string m_kind;
    std::string m_path;
    bool m_written = false;
};

/// The question that offers a copy: "Recover the unsaved table from 10:42?" for what
/// "table", with the date before the time when the copy is not from the day of now.
std::string recoveryQuestion(const std::string& what, std::time_t savedAt, std::time_t now);

} // namespace ximo
