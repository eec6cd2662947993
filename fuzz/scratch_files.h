// Files of one fuzz run: a folder of this process (in memory where the system has one),
// removed with what it holds when the process ends.
#pragma once

#include <dirent.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace ximo::fuzz {

inline const std::string& scratchFolder() {
    static const std::string* path = [] {
        auto* made = new std::string((::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp") +
                                     std::string("/ximo-fuzz-XXXXXX"));
        if (!::mkdtemp(made->data())) std::abort();
        std::atexit([] {
            if (DIR* dir = ::opendir(path->c_str())) {
                while (const dirent* entry = ::readdir(dir))
                    if (entry->d_name[0] != '.') std::remove((*path + '/' + entry->d_name).c_str());
                ::closedir(dir);
            }
            ::rmdir(path->c_str());
        });
        return made;
    }();
    return *path;
}

/// Writes bytes to the file `name` of the scratch folder and returns its path.
inline std::string putScratchFile(std::string_view name, std::string_view bytes) {
    const std::string path = scratchFolder() + '/' + std::string(name);
    // Plain system calls: a stdio buffer would cost more than the write itself.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0) std::abort();
    for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0) std::abort();
        done += static_cast<std::size_t>(n);
    }
    if (::close(fd) != 0) std::abort();
    return path;
}

} // namespace ximo::fuzz
