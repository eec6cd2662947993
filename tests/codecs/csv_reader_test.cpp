// The libcsv adapter: fields with their row and position, quoting, stopping.
#include "codecs/csv_reader.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace ximo {
namespace {

using Field = std::tuple<std::size_t, std::size_t, std::string>;

// Copies every view into a string of its own, so the result does not depend on how long the
// reader's buffer lives. The sink always asks for more, so any status but Done is a failure.
std::vector<Field> fieldsOf(std::string_view text, char delimiter = ',') {
    std::vector<Field> out;
    auto r = readCsvText(text, delimiter, [&](std::size_t row, std::size_t field, std::string_view t) {
        out.emplace_back(row, field, std::string(t));
        return true;
    });
    EXPECT_EQ(r.status, CsvReadResult::Status::Done);
    return out;
}

// Rows are numbered by the lines that deliver fields: in "1\n\n2\n" the 2 is in row 1, not row 2.
// A comma before the line end still yields a last, empty field.
TEST(CsvReader, DeliversFieldsWithRowAndPosition) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<Field> fields;
    } cases[] = {
        {"short last line",
         "1,2,3\n4,5\n",
         {{0, 0, "1"}, {0, 1, "2"}, {0, 2, "3"}, {1, 0, "4"}, {1, 1, "5"}}},
        {"quoted comma and quote", "\"a,b\",\"say \"\"hi\"\"\"\n", {{0, 0, "a,b"}, {0, 1, "say \"hi\""}}},
        {"CR LF and no final line end", "1\r\n2", {{0, 0, "1"}, {1, 0, "2"}}},
        {"blank lines deliver nothing", "1\n\n2\n", {{0, 0, "1"}, {1, 0, "2"}}},
        {"empty fields", "1,,\n", {{0, 0, "1"}, {0, 1, ""}, {0, 2, ""}}},
        {"blanks around unquoted fields", " 1 , 2\n", {{0, 0, "1"}, {0, 1, "2"}}},
        {"unterminated quote runs to the end", "\"1,2\n3", {{0, 0, "1,2\n3"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(fieldsOf(c.text), c.fields);
    }
    EXPECT_EQ(fieldsOf("1;2\n", ';'), (std::vector<Field>{{0, 0, "1"}, {0, 1, "2"}}));
}

// The sink returns true for the first two fields and false for the third, which is the first field
// of the second line. A count of exactly 3 proves that nothing more is delivered after the
// refusal, though nearly all of the long text is still unread.
TEST(CsvReader, TheSinkCanStopTheRead) {
    int seen = 0;
    std::string text;
    for (int i = 0; i < 100000; ++i)
        text += "1,2\n";
    auto r = readCsvText(text, ',', [&](auto, auto, auto) { return ++seen < 3; });
    EXPECT_EQ(r.status, CsvReadResult::Status::Stopped);
    EXPECT_EQ(seen, 3);
}

} // namespace
} // namespace ximo
