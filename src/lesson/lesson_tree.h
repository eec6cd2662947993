// The parsed form of a lesson file as the reader walks it: tables, arrays and values with
// the line and column each starts at. The TOML library behind it lives in src/codecs/.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace ximo {

/// Where a reader found a fault: 1-based line and column (0 when the fault has no place in
/// the text) and what is wrong.
struct LessonError {
    std::int32_t line = 0;
    std::int32_t column = 0;
    std::string message;
    friend bool operator==(const LessonError&, const LessonError&) = default;
};

/// "line L, column C: message" (only the message for a fault without a place).
std::string lessonErrorText(const LessonError& error);

struct LessonMember;

/// One value of the file.
struct LessonNode {
    enum class Kind { Table, Array, String, Integer, Float, Boolean, Other };
    Kind kind = Kind::Table;
    std::int32_t line = 0, column = 0;
    std::string text;                  // String
    std::int64_t integer = 0;          // Integer
    double number = 0;                 // Float (and Integer, converted)
    bool boolean = false;              // Boolean
    std::vector<LessonMember> members; // Table: the keys in file order
    std::vector<LessonNode> items;     // Array
};

/// A key of a table with the line and column of the key, and its value.
struct LessonMember {
    std::string key;
    std::int32_t line = 0, column = 0;
    LessonNode value;
};

/// What a parser gives: the root table, or the fault that stopped it.
struct ParsedLesson {
    LessonNode root;
    bool ok = true;
    LessonError error;
};

} // namespace ximo
