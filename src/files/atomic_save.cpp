// Atomic saves: temporary file beside the target, flush, rename.
#include "files/atomic_save.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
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

FileStatus reason(const std::string& what) {
    return FileStatus::failure(what + ": " + std::strerror(errno));
}

} // namespace

FileStatus saveFileAtomically(const std::string& path, std::string_view text) {
    const std::string target = linkTarget(path);
    const std::string folder = folderOf(target);
    const auto slash = target.rfind('/');
    std::string tmp = folder + "/." + target.substr(slash == std::string::npos ? 0 : slash + 1) + ".XXXXXX";
    const int fd = ::mkstemp(tmp.data());
    if (fd < 0) return reason("cannot create a file in the folder " + folder);

    auto abandon = [&](FileStatus why) {
        ::close(fd);
        ::unlink(tmp.c_str());
        return why;
    };
    // The new file gets the old one's permission bits, or those a new file would get.
    struct stat old {};
    mode_t mode;
    if (::stat(target.c_str(), &old) == 0) {
        mode = old.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    if (::fchmod(fd, mode) != 0) return abandon(reason("cannot write " + path));
    for (std::size_t done = 0; done < text.size();) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return abandon(reason("cannot write " + path));
        }
        done += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0) return abandon(reason("cannot write " + path));
    if (::close(fd) != 0) {
        FileStatus why = reason("cannot write " + path);
        ::unlink(tmp.c_str());
        return why;
    }
    if (::rename(tmp.c_str(), target.c_str()) != 0) {
        FileStatus why = reason("cannot replace " + target);
        ::unlink(tmp.c_str());
        return why;
    }
    // The rename itself reaches the disk with the folder.
    if (const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return {};
}

} // namespace ximo
