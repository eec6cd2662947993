// Atomic saves: temporary file beside the target, flush, rename; temporaries removed when a
// signal ends the program midway, and stale ones of killed programs removed later.
#include "files/atomic_save.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <mutex>
#include <vector>

namespace ximo {
namespace {

std::string folderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The file a path finally names: symbolic links followed (a dangling one names the file it
// would create). Loops of links end after 40 hops, as the system's own lookup does.
std::string linkTarget(std::string path) {
    for (int hop = 0; hop < 40; ++hop) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) break;
        std::vector<char> buf(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 255) + 1);
        const ssize_t n = ::readlink(path.c_str(), buf.data(), buf.size());
        if (n <= 0 || static_cast<std::size_t>(n) >= buf.size()) break;
        const std::string link(buf.data(), static_cast<std::size_t>(n));
        path = link[0] == '/' ? link : folderOf(path) + "/" + link;
    }
    return path;
}

// The temporaries' names: ".NAME.ximo-XXXXXX", with NAME cut so that the whole stays within
// the longest name a folder entry may have.
constexpr std::string_view temporaryMark = ".ximo-";
constexpr std::size_t randomLetters = 6;
constexpr std::size_t longestNamePart = 200;

// A temporary is stale when no save holds its lock and it has not changed for this long (a
// save in another program takes its lock just after creating the file).
constexpr std::time_t staleAfterSeconds = 60;

// The temporaries of the saves in progress, for the signal handler: a slot is free (0),
// being claimed (1) or names a file (2). Fixed storage, because a handler may not allocate.
constexpr int slotCount = 8;
constexpr std::size_t slotBytes = 4096;
struct Slot {
    std::atomic<int> state{0};
    char path[slotBytes];
};
Slot slots[slotCount];
static_assert(std::atomic<int>::is_always_lock_free);

extern "C" void removeTemporariesAndEnd(int signal) {
    for (Slot& slot : slots)
        if (slot.state.load() == 2) ::unlink(slot.path);
    // SA_RESETHAND has restored the default action, which ends the program once this returns.
    ::raise(signal);
}

} // namespace

void installSaveSignalHandlers() {
    static std::once_flag once;
    std::call_once(once, [] {
        for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
            struct sigaction old {};
            if (::sigaction(signal, nullptr, &old) != 0 || (old.sa_flags & SA_SIGINFO) != 0 ||
                old.sa_handler != SIG_DFL)
                continue;
            struct sigaction action {};
            action.sa_handler = removeTemporariesAndEnd;
            sigemptyset(&action.sa_mask);
            action.sa_flags = SA_RESETHAND;
            ::sigaction(signal, &action, nullptr);
        }
    });
}

namespace {

int claimSlot(const std::string& path) {
    if (path.size() >= slotBytes) return -1;
    for (int i = 0; i < slotCount; ++i) {
        int expected = 0;
        if (!slots[i].state.compare_exchange_strong(expected, 1)) continue;
        std::memcpy(slots[i].path, path.c_str(), path.size() + 1);
        slots[i].state.store(2);
        return i;
    }
    return -1;
}

void releaseSlot(int& slot) {
    if (slot >= 0) slots[slot].state.store(0);
    slot = -1;
}

// Removes the temporaries of saves that were killed before they could clean up: ours by
// name, owned by this user, unlocked and unchanged for a while.
void removeStaleTemporaries(const std::string& folder) {
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) return;
    const int dirFd = ::dirfd(dir);
    const std::time_t now = std::time(nullptr);
    while (const dirent* entry = ::readdir(dir)) {
        if (!isSaveTemporaryName(entry->d_name)) continue;
        const int fd = ::openat(dirFd, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat st {};
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
            now - st.st_mtime >= staleAfterSeconds && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
            ::unlinkat(dirFd, entry->d_name, 0);
        ::close(fd);
    }
    ::closedir(dir);
}

} // namespace

bool isSaveTemporaryName(std::string_view name) {
    const std::size_t tail = temporaryMark.size() + randomLetters;
    if (name.size() < 2 + tail || name[0] != '.') return false;
    if (name.substr(name.size() - tail, temporaryMark.size()) != temporaryMark) return false;
    for (const char c : name.substr(name.size() - randomLetters))
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
    return true;
}

AtomicFile::AtomicFile(const std::string& path, std::optional<unsigned> mode)
    : m_path(path), m_target(linkTarget(path)) {
    struct stat old {};
    const bool exists = ::stat(m_target.c_str(), &old) == 0;
    // A loop of links names no file: the link is not replaced by one.
    if (!exists && errno == ELOOP) {
        m_cause = std::strerror(errno);
        m_status = FileStatus::failure("cannot replace " + path, m_cause);
        return;
    }
    if (exists && !S_ISREG(old.st_mode)) {
        m_cause = "it is not a regular file";
        m_status = FileStatus::failure("cannot replace " + path, m_cause);
        return;
    }
    const std::string folder = folderOf(m_target);
    removeStaleTemporaries(folder);
    const auto slash = m_target.rfind('/');
    const std::string name = m_target.substr(slash == std::string::npos ? 0 : slash + 1);
    m_temp = folder + "/." + name.substr(0, longestNamePart) + std::string(temporaryMark) +
             std::string(randomLetters, 'X');
    m_fd = ::mkstemp(m_temp.data());
    if (m_fd < 0) {
        m_temp.clear();
        fail("cannot create a file in the folder " + folder);
        return;
    }
    m_slot = claimSlot(m_temp);
    // The lock tells other saves to this folder that the file is in use.
    ::flock(m_fd, LOCK_EX);
    // The new file gets the bits asked for, else the old one's, or those a new file would get.
    mode_t bits;
    if (mode) {
        bits = static_cast<mode_t>(*mode & 07777);
    } else if (exists) {
        bits = old.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        bits = 0666 & ~mask;
    }
    if (::fchmod(m_fd, bits) != 0) fail("cannot write " + path);
}

int AtomicFile::keepLock() const {
    return m_fd < 0 ? -1 : ::fcntl(m_fd, F_DUPFD_CLOEXEC, 0);
}

AtomicFile::~AtomicFile() {
    abandon();
}

void AtomicFile::fail(const std::string& action) {
    if (!m_status.ok) return;
    m_cause = std::strerror(errno);
    m_status = FileStatus::failure(action, m_cause);
}

void AtomicFile::abandon() {
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
    if (!m_temp.empty()) ::unlink(m_temp.c_str());
    m_temp.clear();
    releaseSlot(m_slot);
}

bool AtomicFile::write(std::string_view bytes) {
    if (!m_status.ok || m_fd < 0) return false;
    for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t n = ::write(m_fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            fail("cannot write " + m_path);
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

FileStatus AtomicFile::commit() {
    if (m_status.ok && m_fd >= 0) {
        if (::fsync(m_fd) != 0) fail("cannot write " + m_path);
        // close() reports write errors some file systems keep until then.
        if (::close(m_fd) != 0) fail("cannot write " + m_path);
        m_fd = -1;
        if (m_status.ok && ::rename(m_temp.c_str(), m_target.c_str()) != 0)
            fail("cannot replace " + m_target);
    }
    if (!m_status.ok) {
        abandon();
        return m_status;
    }
    m_temp.clear();
    releaseSlot(m_slot);
    // The rename itself reaches the disk with the folder.
    if (const int dir = ::open(folderOf(m_target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return {};
}

FileStatus saveFileAtomically(const std::string& path, std::string_view text) {
    AtomicFile file(path);
    file.write(text);
    return file.commit();
}

} // namespace ximo
