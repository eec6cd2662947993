// For tests that write files: a temporary folder, whole-file reads and writes, and a
// file system that refuses to let a file grow (a full disk).
#pragma once

#include <stdlib.h>
#include <sys/mount.h>
#include <sys/resource.h>

#include <cerrno>
#include <cstring>

#include <csignal>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace ximo::testing {

/// A fresh folder under the system temp folder, removed with its contents at the end.
class TempDir {
  public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "ximo-test-XXXXXX").string();
        std::vector<char> buf(pattern.begin(), pattern.end());
        buf.push_back('\0');
        m_path = ::mkdtemp(buf.data());
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::permissions(m_path, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(m_path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    std::string file(const std::string& name) const { return (m_path / name).string(); }
    const std::filesystem::path& path() const { return m_path; }

  private:
    std::filesystem::path m_path;
};

inline void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

inline std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// Runs f while no file may grow past maxBytes, as on a full disk (writes beyond fail
/// with EFBIG instead of stopping the process); returns what f returns.
template <class F> auto withFileSizeLimit(rlim_t maxBytes, F f) {
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    small.rlim_cur = maxBytes;
    setrlimit(RLIMIT_FSIZE, &small);
    auto result = f();
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    return result;
}

/// A small file system of its own (a 1 MiB tmpfs) on a fresh folder, for saves onto a
/// full disk. Mounting needs the superuser and a system that lets it mount; otherwise
/// mounted() is false and why() says why, for the test's skip.
class SmallDisk {
  public:
    SmallDisk() {
        if (::mount("tmpfs", m_dir.path().c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=1m,mode=0755") == 0)
            m_mounted = true;
        else
            m_why = std::string("cannot mount a small tmpfs here: ") + std::strerror(errno);
    }
    ~SmallDisk() {
        if (m_mounted) ::umount2(m_dir.path().c_str(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;
    bool mounted() const { return m_mounted; }
    const std::string& why() const { return m_why; }
    std::string file(const std::string& name) const { return m_dir.file(name); }
    /// Fills the disk to the last byte with a file named filler.
    void fill() const {
        std::ofstream out(file("filler"), std::ios::binary);
        const std::string block(4096, 'f');
        while (out.write(block.data(), std::streamsize(block.size())))
            ;
        out.clear();
        out.close();
        std::ofstream byte(file("filler"), std::ios::binary | std::ios::app);
        while (byte.put('f') && byte.flush())
            ;
    }

  private:
    TempDir m_dir;
    bool m_mounted = false;
    std::string m_why;
};

} // namespace ximo::testing
