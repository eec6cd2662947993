// Recovery copies: one file per kind and program, written through the atomic save and
// locked by the program that writes it for as long as it runs.
#include "files/recovery_copy.h"

#include "files/atomic_save.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <utility>

namespace ximo {
namespace {

// Keeps a program's unsaved text in one file of its own, whose flock shows other programs whether
// the writer still runs. A write goes through AtomicFile and keeps a descriptor holding the lock;
// a later program lists the copies nobody has locked, claims one, reads it, and then puts its name
// back, deletes it or sets it aside. The suffix carries the state between programs: a copy still
// named ".opening" with no lock belonged to a reader that ended before readWhole, and is listed as
// interrupted.
constexpr std::string_view copySuffix = ".recovery";
constexpr std::string_view openingSuffix = ".opening";
constexpr std::string_view damagedSuffix = ".damaged";
constexpr std::size_t randomHexDigits = 16;
constexpr std::size_t longestPidDigits = 9;

bool allOf(std::string_view text, bool (*test)(char)) {
    return !text.empty() && std::all_of(text.begin(), text.end(), test);
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
bool isHexDigit(char c) {
    return isDigit(c) || (c >= 'a' && c <= 'f');
}

// Whether id names a copy: "SECONDS-RANDOM" as written now, or the process id that earlier
// versions used.
bool isCopyId(std::string_view id) {
    // Nine digits pass and ten do not, and a text of digits alone has no dash to be tried as the
    // other form.
    if (allOf(id, isDigit)) return id.size() <= longestPidDigits;
    const auto dash = id.find('-');
    if (dash == std::string_view::npos) return false;
    const std::string_view random = id.substr(dash + 1);
    return allOf(id.substr(0, dash), isDigit) && random.size() == randomHexDigits &&
           allOf(random, isHexDigit);
}

// The name without suffix ("table-ID") when name is "KIND-ID" + suffix; empty otherwise.
std::string_view copyStem(std::string_view name, std::string_view kind, std::string_view suffix) {
    // The length test comes before the index, which keeps name[kind.size()] in range.
    // "table-.recovery" gets past this point with an empty id, which isCopyId refuses.
    if (!name.ends_with(suffix) || !name.starts_with(kind) || name.size() <= kind.size() + suffix.size() ||
        name[kind.size()] != '-')
        return {};
    const std::string_view stem = name.substr(0, name.size() - suffix.size());
    return isCopyId(stem.substr(kind.size() + 1)) ? stem : std::string_view{};
}

// "SECONDS-RANDOM": the time keeps names apart even should the random part repeat.
std::string newCopyId() {
    // Eight bytes give the 16 hex digits isCopyId asks for; another length would make leftBehind
    // pass over the copies.
    unsigned char bytes[randomHexDigits / 2] = {};
    if (::getrandom(bytes, sizeof bytes, 0) != static_cast<ssize_t>(sizeof bytes)) {
        // No random source: the clock's nanoseconds and the process id stand in.
        const auto ticks =
            static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count() ^
                                            (static_cast<long long>(::getpid()) << 40));
        for (std::size_t i = 0; i < sizeof bytes; ++i)
            bytes[i] = static_cast<unsigned char>(ticks >> (8 * i));
    }
    std::string id = std::to_string(static_cast<long long>(std::time(nullptr))) + "-";
    constexpr char hex[] = "0123456789abcdef";
    for (const unsigned char b : bytes) {
        id += hex[b >> 4];
        id += hex[b & 15];
    }
    return id;
}

// "/a" gives an empty folder, and callers that add "/" and a name still get a path in the root.
std::string folderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

std::string nameOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Reads errno, so it has to run before another system call can change it.
std::string systemReason() {
    return std::strerror(errno);
}

// Makes the folder (0700) when it is missing; one of ours with wider bits loses them.
FileStatus ownFolder(const std::string& folder) {
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0) {
        std::error_code ec;
        // The error is dropped because the mkdir below fails too when a parent is missing, and its
        // reason is reported.
        std::filesystem::create_directories(folderOf(folder), ec);
        // EEXIST is accepted since another program may have made the folder after the first stat;
        // the second stat fills st for the checks below.
        if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
            return FileStatus::failure("cannot make the folder " + folder, systemReason());
        if (::stat(folder.c_str(), &st) != 0)
            return FileStatus::failure("cannot make the folder " + folder, systemReason());
    }
    if (!S_ISDIR(st.st_mode))
        return FileStatus::failure("cannot keep a copy in " + folder, "it is not a folder");
    if (st.st_uid == ::geteuid() && (st.st_mode & 0777) != 0700 && ::chmod(folder.c_str(), 0700) != 0)
        return FileStatus::failure("cannot make the folder " + folder + " private", systemReason());
    return {};
}

// Renames from to to unless to exists.
bool renameNoReplace(const std::string& from, const std::string& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    // Other errors return with errno untouched: setAside reads EEXIST from it to try the next
    // name.
    if (errno != EINVAL && errno != ENOSYS) return false;
    // A file system without the flag: a link cannot replace a file either.
    return ::link(from.c_str(), to.c_str()) == 0 && ::unlink(from.c_str()) == 0;
}

// An open descriptor of the regular file at path, or -1.
int openRegular(const std::string& path, struct stat& st) {
    // O_NOFOLLOW refuses a symbolic link at the name, and O_NONBLOCK keeps a FIFO from blocking
    // the open before fstat can reject it.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return -1;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

} // namespace

// The path is built from the members because the parameters have been moved from, so m_folder and
// m_kind must be declared before m_path. The id is chosen once, and each write replaces the same
// file.
RecoveryCopy::RecoveryCopy(std::string folder, std::string kind, std::vector<std::string> olderFolders)
    : m_folder(std::move(folder)), m_kind(std::move(kind)), m_olderFolders(std::move(olderFolders)),
      m_path(m_folder + "/" + m_kind + "-" + newCopyId() + std::string(copySuffix)) {}

// Gives up the lock but leaves the file, which leftBehind can then report; remove() is what
// deletes it.
RecoveryCopy::~RecoveryCopy() {
    if (m_lock >= 0) ::close(m_lock);
}

FileStatus RecoveryCopy::write(std::string_view text) {
    if (m_folder.empty()) return FileStatus::failure("there is no folder for recovery copies");
    if (FileStatus folder = ownFolder(m_folder); !folder.ok) return folder;
    AtomicFile file(m_path, 0600u);
    if (!file.status().ok) return file.status();
    // The result can be ignored: AtomicFile remembers its first failure and commit() returns it.
    file.write(text);
    // The new copy is locked from its creation; a second descriptor keeps the lock once the
    // save is done, so that the copy is never seen unlocked while this program runs.
    const int lock = file.keepLock();
    // The duplicate shares the lock AtomicFile took, so this normally succeeds at once; it fails
    // where the lock could not be had.
    if (lock < 0 || ::flock(lock, LOCK_EX | LOCK_NB) != 0) {
        // The reason is taken before close can change errno. Returning here abandons the save, and
        // the previous copy stays in place.
        FileStatus why = FileStatus::failure("cannot lock the recovery copy " + m_path, systemReason());
        if (lock >= 0) ::close(lock);
        return why;
    }
    if (FileStatus committed = file.commit(); !committed.ok) {
        ::close(lock);
        return committed;
    }
    // The old lock goes only after the rename, so the file at m_path is locked both before and
    // after it.
    if (m_lock >= 0) ::close(m_lock);
    m_lock = lock;
    return {};
}

void RecoveryCopy::remove() {
    // Without a lock this object has no copy on disk. Otherwise the file is unlinked before the
    // lock is dropped, so that nobody finds it unlocked in between.
    if (m_lock < 0) return;
    ::unlink(m_path.c_str());
    ::close(m_lock);
    m_lock = -1;
}

std::vector<LeftCopy> RecoveryCopy::leftBehind() const {
    std::vector<LeftCopy> found;
    std::vector<std::string> folders{m_folder};
    folders.insert(folders.end(), m_olderFolders.begin(), m_olderFolders.end());
    for (const std::string& folder : folders) {
        if (folder.empty()) continue;
        std::error_code ec;
        // With the error code a missing or unreadable folder just ends its own loop, and the other
        // folders are still searched.
        for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
            const std::string name = it->path().filename().string();
            const bool interrupted = !copyStem(name, m_kind, openingSuffix).empty();
            if (!interrupted && copyStem(name, m_kind, copySuffix).empty()) continue;
            const std::string path = folder + "/" + name;
            struct stat st {};
            const int fd = openRegular(path, st);
            if (fd < 0) continue;
            // A lock held means the program that writes or reads the copy still runs.
            const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
            ::close(fd);
            // This program's own copy counts as held too, since flock conflicts between separate
            // opens even within one process. The probe's lock ended with close, so claim has to
            // take it again.
            if (!held) found.push_back({path, st.st_mtime, interrupted});
        }
    }
    std::stable_sort(found.begin(), found.end(),
                     [](const LeftCopy& a, const LeftCopy& b) { return a.savedAt > b.savedAt; });
    return found;
}

ClaimedCopy::ClaimedCopy(int fd, std::string name, std::string path)
    : m_fd(fd), m_name(std::move(name)), m_path(std::move(path)) {}

// The source is left with -1, so its destructor does not close the descriptor now owned here.
ClaimedCopy::ClaimedCopy(ClaimedCopy&& other) noexcept
    : m_fd(std::exchange(other.m_fd, -1)), m_name(std::move(other.m_name)), m_path(std::move(other.m_path)) {}

ClaimedCopy::~ClaimedCopy() {
    letGo();
}

// Takes the lock first and renames second, so only the lock's holder changes the name. Nothing is
// returned when another program holds, has replaced or has removed the copy.
std::optional<ClaimedCopy> ClaimedCopy::claim(const LeftCopy& copy) {
    struct stat st {};
    const int fd = openRegular(copy.path, st);
    if (fd < 0) return std::nullopt;
    struct stat now {};
    // Locked, and still the file at its name: its writer had replaced it otherwise.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::stat(copy.path.c_str(), &now) != 0 ||
        now.st_dev != st.st_dev || now.st_ino != st.st_ino) {
        ::close(fd);
        return std::nullopt;
    }
    const std::string name = nameOf(copy.path);
    // An interrupted copy already has the opening name and is not renamed; "table-123.opening" is
    // only remembered as "table-123.recovery" for readWhole and setAside.
    if (name.ends_with(openingSuffix)) {
        const std::string own = name.substr(0, name.size() - openingSuffix.size()) + std::string(copySuffix);
        return ClaimedCopy(fd, own, copy.path);
    }
    const std::string opening = folderOf(copy.path) + "/" + name.substr(0, name.size() - copySuffix.size()) +
                                std::string(openingSuffix);
    // A rename keeps the same file, so fd and its lock stay valid under the new name.
    if (!renameNoReplace(copy.path, opening)) {
        ::close(fd);
        return std::nullopt;
    }
    return ClaimedCopy(fd, name, opening);
}

FileStatus ClaimedCopy::read(std::uintmax_t maxBytes, std::string& text) const {
    text.clear();
    struct stat st {};
    if (m_fd < 0 || ::fstat(m_fd, &st) != 0) return FileStatus::failure(systemReason());
    if (static_cast<std::uintmax_t>(st.st_size) > maxBytes)
        return FileStatus::failure("the copy is larger than " + (maxBytes >= (1u << 20)
                                                                     ? std::to_string(maxBytes >> 20) + " MiB"
                                                                     : std::to_string(maxBytes) + " bytes"));
    text.resize(static_cast<std::size_t>(st.st_size));
    std::size_t done = 0;
    while (done < text.size()) {
        // pread takes its own offset and leaves the descriptor's alone, so a second read starts
        // from the beginning again.
        const ssize_t n = ::pread(m_fd, text.data() + done, text.size() - done, static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return FileStatus::failure(systemReason());
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    // If the file ended before the size fstat gave, this cuts off the zero bytes resize had put
    // there.
    text.resize(done);
    return {};
}

// Restores the ".recovery" name once the text has been handled, so that a program ending later
// leaves an ordinary copy, not an interrupted one. If the rename fails, m_path still names the
// real file for discard and setAside.
void ClaimedCopy::readWhole() {
    const std::string own = folderOf(m_path) + "/" + m_name;
    if (m_fd >= 0 && m_path != own && renameNoReplace(m_path, own)) m_path = own;
}

// Unlinks while the lock is still held; once the descriptor is gone, a second call deletes
// nothing.
void ClaimedCopy::discard() {
    if (m_fd >= 0) ::unlink(m_path.c_str());
    letGo();
}

// Keeps the file under a name leftBehind does not match, so it is not offered again. Returns where
// the file is, which is its present path if no rename succeeded.
std::string ClaimedCopy::setAside() {
    if (m_fd < 0) return m_path;
    const std::string stem = folderOf(m_path) + "/" + m_name.substr(0, m_name.size() - copySuffix.size()) +
                             std::string(damagedSuffix);
    for (int n = 1; n <= 100; ++n) {
        // The names tried are "table-123.damaged", then "table-123.damaged-2", up to "-100".
        const std::string aside = n == 1 ? stem : stem + "-" + std::to_string(n);
        if (renameNoReplace(m_path, aside)) {
            m_path = aside;
            break;
        }
        // Only a taken name is worth another try; other errors would meet the next name as well.
        if (errno != EEXIST) break;
    }
    letGo();
    return m_path;
}

// Resetting to -1 lets the destructor run after discard or setAside without closing the descriptor
// twice.
void ClaimedCopy::letGo() {
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
}

std::string recoveryTime(std::time_t savedAt, std::time_t now) {
    std::tm saved{}, today{};
    ::localtime_r(&savedAt, &saved);
    ::localtime_r(&now, &today);
    char when[32];
    // Compares calendar days in local time, not elapsed hours: a copy saved at 23:59 is shown with
    // its date two minutes later.
    const bool sameDay = saved.tm_year == today.tm_year && saved.tm_yday == today.tm_yday;
    std::strftime(when, sizeof when, sameDay ? "%H:%M" : "%Y-%m-%d %H:%M", &saved);
    return when;
}

std::string recoveryQuestion(const std::string& what, std::time_t savedAt, std::time_t now) {
    return "Recover the unsaved " + what + " from " + recoveryTime(savedAt, now) + "?";
}

} // namespace ximo
