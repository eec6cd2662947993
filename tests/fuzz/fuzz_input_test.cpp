// The fuzz targets' input reader: values come from the end of the input, the text from the
// front, so that a formula seed followed by exactly the zero bytes its target reads reaches
// the target as typed.
#include "../../fuzz/fuzz_input.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

using ximo::fuzz::FuzzInput;

// The input reads the bytes where they are: they must outlive it.
FuzzInput over(const std::string& bytes) {
    return FuzzInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

TEST(FuzzInput, ValuesComeFromTheEndAndTheTextIsWhatIsLeft) {
    const std::string bytes = std::string("sin(x)") + '\x01' + '\x02' + '\x03' + '\x04' + '\x05';
    FuzzInput in = over(bytes);
    EXPECT_EQ(in.integral<std::uint8_t>(), 5);
    EXPECT_EQ(in.integral<std::uint16_t>(), 0x0403); // the last byte first
    EXPECT_FALSE(in.boolean());                      // 0x02: even
    EXPECT_EQ(in.inRange<int>(0, 15), 1);            // one byte for a range of 16
    EXPECT_EQ(in.rest(), "sin(x)");
    EXPECT_EQ(in.integral<std::int32_t>(), 0); // nothing left: zero
    EXPECT_EQ(in.rest(), "");
}

TEST(FuzzInput, ARangeTakesTheBytesItsWidthNeedsAndStaysInside) {
    struct Case {
        long long lo, hi;
        std::size_t bytes;
    };
    for (const Case c : {Case{0, 0, 0}, Case{0, 1, 1}, Case{0, 255, 1}, Case{0, 256, 2}, Case{-3, 3, 1},
                         Case{-70000, 70000, 3}}) {
        SCOPED_TRACE(std::to_string(c.lo) + ".." + std::to_string(c.hi));
        const std::string bytes = "ab" + std::string(8, '\xff');
        FuzzInput in = over(bytes);
        const long long v = in.inRange<long long>(c.lo, c.hi);
        EXPECT_GE(v, c.lo);
        EXPECT_LE(v, c.hi);
        EXPECT_EQ(in.rest().size(), 10 - c.bytes);
    }
}

TEST(FuzzInput, FormulaSeedsCarryTheZerosTheirTargetsRead) {
    // parse_fuzz: x, t (a flag and a choice each), k, a..f and rootn, the swept variable,
    // the count of further values and the repeat choice; kparse_fuzz: k and rootn.
    const std::string parseSeed = "-2^2" + std::string(25, '\0');
    FuzzInput parse = over(parseSeed);
    for (int i = 0; i < 2; ++i) {
        EXPECT_FALSE(parse.boolean());
        EXPECT_EQ(parse.inRange<std::size_t>(0, 13), 0u);
    }
    EXPECT_EQ(parse.integral<std::int32_t>(), 0);
    for (int i = 0; i < 7; ++i) {
        EXPECT_FALSE(parse.boolean());
        EXPECT_EQ(parse.inRange<std::size_t>(0, 13), 0u);
    }
    EXPECT_EQ(parse.inRange<std::size_t>(0, 2), 0u);
    EXPECT_EQ(parse.inRange<std::size_t>(0, 4), 0u);
    EXPECT_EQ(parse.inRange(0, 15), 0);
    EXPECT_EQ(parse.rest(), "-2^2");

    const std::string kparseSeed = "1/k^2" + std::string(12, '\0');
    FuzzInput kparse = over(kparseSeed);
    EXPECT_EQ(kparse.integral<std::int32_t>(), 0);
    EXPECT_EQ(kparse.anyDouble(), 0.0);
    EXPECT_EQ(kparse.rest(), "1/k^2");
}

} // namespace
