// A fuzz target as a plain program: it runs the target once on each input it is given, so the
// normal build compiles every target and the tests replay the seeds and every input that once
// crashed. A target that finds a fault aborts, and so fails the run.
//   TARGET [--lines FILE ZEROS]... [FILE | FOLDER]...
// A folder gives each regular file in it (by name); --lines gives each line of FILE followed by
// ZEROS zero bytes, the form the formula seeds take: the target reads its variable values from
// the end of an input, ZEROS bytes of them when every one is zero.
#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
extern "C" [[gnu::weak]] int LLVMFuzzerInitialize(int* argc, char*** argv);

namespace {

int replayed = 0;

void run(const std::string& bytes) {
    // A copy of exactly the input's size, so that the address sanitizer sees a read past it.
    const std::vector<std::uint8_t> input(bytes.begin(), bytes.end());
    LLVMFuzzerTestOneInput(input.data(), input.size());
    ++replayed;
}

bool readWhole(const std::string& path, std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

bool replayPath(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        std::fprintf(stderr, "replay: cannot read %s\n", path.c_str());
        return false;
    }
    if (S_ISDIR(info.st_mode)) {
        std::vector<std::string> names;
        if (DIR* dir = ::opendir(path.c_str())) {
            while (const dirent* entry = ::readdir(dir))
                if (entry->d_name[0] != '.') names.emplace_back(entry->d_name);
            ::closedir(dir);
        }
        std::sort(names.begin(), names.end());
        bool ok = true;
        for (const std::string& name : names) {
            struct stat inner {};
            const std::string file = path + '/' + name;
            if (::stat(file.c_str(), &inner) == 0 && S_ISREG(inner.st_mode)) ok = replayPath(file) && ok;
        }
        return ok;
    }
    std::string bytes;
    if (!readWhole(path, bytes)) {
        std::fprintf(stderr, "replay: cannot read %s\n", path.c_str());
        return false;
    }
    std::fprintf(stderr, "replay: %s\n", path.c_str());
    run(bytes);
    return true;
}

bool replayLines(const std::string& path, std::size_t zeros) {
    std::ifstream in(path);
    if (!in) {
        std::fprintf(stderr, "replay: cannot read %s\n", path.c_str());
        return false;
    }
    for (std::string line; std::getline(in, line);)
        run(line + std::string(zeros, '\0'));
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (LLVMFuzzerInitialize) LLVMFuzzerInitialize(&argc, &argv);
    bool ok = true;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--lines" && i + 2 < argc) {
            const std::string file = argv[++i];
            ok = replayLines(file, std::strtoul(argv[++i], nullptr, 10)) && ok;
        } else
            ok = replayPath(arg) && ok;
    }
    std::printf("replay: %d inputs\n", replayed);
    return ok && replayed > 0 ? 0 : 1;
}
