// The recent-lessons list: the newest first, no path twice, never more than five.
#include "lesson/lesson_session.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ximo {
namespace {

using Paths = std::vector<std::string>;

TEST(RecentLessons, NewestFirstNoneTwiceAtMostFive) {
    // Each case gives the list before, the path opened and the list expected. Opening c in "a b c
    // d e" moves it to the front and a and b back by one, while d and e stay.
    const struct {
        const char* what;
        Paths list;
        std::string opened;
        Paths expected;
    } cases[] = {
        {"the first", {}, "a", {"a"}},
        {"again the newest", {"a", "b"}, "a", {"a", "b"}},
        {"a sixth", {"a", "b", "c", "d", "e"}, "f", {"f", "a", "b", "c", "d"}},
        {"one from the middle", {"a", "b", "c", "d", "e"}, "c", {"c", "a", "b", "d", "e"}},
        {"the oldest", {"a", "b", "c", "d", "e"}, "e", {"e", "a", "b", "c", "d"}},
        {"a list of settings too long", {"a", "b", "c", "d", "e", "f", "g"}, "h", {"h", "a", "b", "c", "d"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A list of seven is cut to five as well, not just by the one entry that was added.
        EXPECT_EQ(withRecentLesson(c.list, c.opened), c.expected);
    }
}

} // namespace
} // namespace ximo
