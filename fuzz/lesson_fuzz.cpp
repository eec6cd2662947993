// Any bytes as a lesson file: the reader must end with a lesson or a fault with a place,
// and a lesson it reads must write a file that reads back and writes the same text again.
#include "codecs/toml_lesson.h"
#include "lesson/lesson_file.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const ximo::LessonRead read = ximo::readLessonText(text);
    if (!read.ok) {
        if (read.error.message.empty() || !read.lesson.pages.empty()) {
            std::fprintf(stderr, "a fault without a message, or pages beside a fault\n");
            std::abort();
        }
        return 0;
    }
    const std::string written = ximo::writeLesson(read.lesson);
    const ximo::LessonRead again = ximo::readLessonText(written);
    if (!again.ok || ximo::writeLesson(again.lesson) != written) {
        std::fprintf(stderr, "the lesson does not read back as written: %s\n%s\n",
                     ximo::lessonErrorText(again.error).c_str(), written.c_str());
        std::abort();
    }
    return 0;
}
