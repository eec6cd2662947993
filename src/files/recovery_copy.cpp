// Recovery copies: one file per kind and program, written through the atomic save.
#include "files/recovery_copy.h"

#include "files/atomic_save.h"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <filesystem>

namespace ximo {
namespace {

constexpr std::string_view suffix = ".recovery";

// The process id in "KIND-PID.recovery", or 0 when the name is not a copy of that kind.
pid_t ownerOf(const std::string& name, const std::string& kind) {
    if (name.size() <= kind.size() + 1 + suffix.size() || name.compare(0, kind.size(), kind) != 0 ||
        name[kind.size()] != '-' || !name.ends_with(suffix))
        return 0;
    const std::string digits = name.substr(kind.size() + 1, name.size() - kind.size() - 1 - suffix.size());
    if (digits.empty() || digits.size() > 9 ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return 0;
    return static_cast<pid_t>(std::stol(digits));
}

bool running(pid_t pid) {
    return ::kill(pid, 0) == 0 || errno != ESRCH;
}

} // namespace

RecoveryCopy::RecoveryCopy(std::string folder, std::string kind)
    : m_folder(std::move(folder)), m_kind(std::move(kind)),
      m_path(m_folder + "/" + m_kind + "-" + std::to_string(::getpid()) + std::string(suffix)) {}

std::optional<std::string> RecoveryCopy::write(std::string_view text) {
    if (m_folder.empty()) return std::string("there is no folder for recovery copies");
    std::error_code ec;
    if (!std::filesystem::is_directory(m_folder, ec)) {
        std::filesystem::create_directories(m_folder, ec);
        if (ec) return "cannot make the folder " + m_folder + ": " + ec.message();
        ::chmod(m_folder.c_str(), 0700);
    }
    if (const FileStatus saved = saveFileAtomically(m_path, text); !saved.ok) return saved.reason;
    m_written = true;
    return std::nullopt;
}

void RecoveryCopy::remove() {
    if (m_written) ::unlink(m_path.c_str());
    m_written = false;
}

std::vector<LeftCopy> RecoveryCopy::leftBehind() const {
    std::vector<LeftCopy> found;
    if (m_folder.empty()) return found;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(m_folder, ec), end; !ec && it != end; it.increment(ec)) {
        const pid_t owner = ownerOf(it->path().filename().string(), m_kind);
        if (owner <= 0 || owner == ::getpid() || running(owner)) continue;
        struct stat st {};
        if (::lstat(it->path().c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        found.push_back({it->path().string(), st.st_mtime});
    }
    std::sort(found.begin(), found.end(),
              [](const LeftCopy& a, const LeftCopy& b) { return a.savedAt > b.savedAt; });
    return found;
}

std::string recoveryQuestion(const std::string& what, std::time_t savedAt, std::time_t now) {
    std::tm saved{}, today{};
    ::localtime_r(&savedAt, &saved);
    ::localtime_r(&now, &today);
    char when[32];
    const bool sameDay = saved.tm_year == today.tm_year && saved.tm_yday == today.tm_yday;
    std::strftime(when, sizeof when, sameDay ? "%H:%M" : "%Y-%m-%d %H:%M", &saved);
    return "Recover the unsaved " + what + " from " + when + "?";
}

} // namespace ximo
