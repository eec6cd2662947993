// The table of a lesson page's fields: every field it names is written and read back, and
// every member a page keeps has a field in it.
#include "codecs/toml_lesson.h"
#include "lesson/lesson.h"
#include "lesson/lesson_file.h"
#include "lesson/page_schema.h"
#include "state/state.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <variant>
#include <vector>

namespace ximo {
namespace {

// A value that any member but an optional one is made from, and one that only optionals are:
// brace-initialising a part with more of them than it has members does not compile.
struct AnyMember {
    // It has no body because it is named just inside the requires checks below, which are compiled
    // but not run.
    template <class T> operator T() const;
};
struct AnyOptional {
    // T is deduced from the optional that is asked for, so this fits where AnyMember does not and
    // fits no other kind of member.
    template <class T> operator std::optional<T>() const;
};

// Counts the members by trying one more initialiser at a time until neither kind fits; the
// initialisers gathered so far are then the count. For a double followed by an optional, AnyMember
// fits first, then AnyOptional, then nothing, which gives 2. Part must be an aggregate. A raw
// array member would be counted by its elements, and the bindings in membersOf would then not
// compile.
template <class Part, class... Members> constexpr std::size_t memberCount() {
    // Inside a template, an initialiser too many makes requires false instead of stopping the
    // compilation, and that is what ends the recursion.
    if constexpr (requires { Part{Members{}..., AnyMember{}}; })
        return memberCount<Part, Members..., AnyMember>();
    else if constexpr (requires { Part{Members{}..., AnyOptional{}}; })
        return memberCount<Part, Members..., AnyOptional>();
    else
        return sizeof...(Members);
}

// The members of a part, in order.
template <class Part> auto membersOf(Part& t) {
    // A structured binding needs its names written out, so there is one branch for each count. if
    // constexpr compiles just the branch that matches n; the others would be errors for this part.
    constexpr std::size_t n = memberCount<Part>();
    if constexpr (n == 1) {
        // Bound by reference, so that the tuple refers to the members of t itself. The result may
        // be used as long as t lives.
        auto& [m1] = t;
        return std::tie(m1);
    } else if constexpr (n == 2) {
        auto& [m1, m2] = t;
        return std::tie(m1, m2);
    } else if constexpr (n == 3) {
        auto& [m1, m2, m3] = t;
        return std::tie(m1, m2, m3);
    } else if constexpr (n == 4) {
        auto& [m1, m2, m3, m4] = t;
        return std::tie(m1, m2, m3, m4);
    } else if constexpr (n == 5) {
        auto& [m1, m2, m3, m4, m5] = t;
        return std::tie(m1, m2, m3, m4, m5);
    } else if constexpr (n == 6) {
        auto& [m1, m2, m3, m4, m5, m6] = t;
        return std::tie(m1, m2, m3, m4, m5, m6);
    } else if constexpr (n == 7) {
        auto& [m1, m2, m3, m4, m5, m6, m7] = t;
        return std::tie(m1, m2, m3, m4, m5, m6, m7);
    } else if constexpr (n == 8) {
        auto& [m1, m2, m3, m4, m5, m6, m7, m8] = t;
        return std::tie(m1, m2, m3, m4, m5, m6, m7, m8);
    } else if constexpr (n == 9) {
        auto& [m1, m2, m3, m4, m5, m6, m7, m8, m9] = t;
        return std::tie(m1, m2, m3, m4, m5, m6, m7, m8, m9);
    } else if constexpr (n == 10) {
        auto& [m1, m2, m3, m4, m5, m6, m7, m8, m9, m10] = t;
        return std::tie(m1, m2, m3, m4, m5, m6, m7, m8, m9, m10);
    } else if constexpr (n == 11) {
        auto& [m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11] = t;
        return std::tie(m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11);
    } else if constexpr (n == 12) {
        auto& [m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12] = t;
        return std::tie(m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12);
    } else if constexpr (n == 13) {
        auto& [m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13] = t;
        return std::tie(m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13);
    } else if constexpr (n == 14) {
        auto& [m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14] = t;
        return std::tie(m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14);
    } else if constexpr (n == 15) {
        auto& [m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15] = t;
        return std::tie(m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15);
    } else if constexpr (n == 16) {
        auto& [m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16] = t;
        return std::tie(m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16);
    } else if constexpr (n == 17) {
        auto& [m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17] = t;
        return std::tie(m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17);
    } else if constexpr (n == 18) {
        auto& [m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18] = t;
        return std::tie(m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18);
    } else if constexpr (n == 19) {
        auto& [m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19] = t;
        return std::tie(m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19);
    } else if constexpr (n == 20) {
        // The branches from here on differ from those above in their number of names alone; the
        // order of the names in tie must stay that of the binding, since sameMembers reports
        // members by position.
        auto& [m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20] = t;
        return std::tie(m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19,
                        m20);
    } else if constexpr (n == 21) {
        auto& [m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20,
               m21] = t;
        return std::tie(m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19,
                        m20, m21);
    } else if constexpr (n == 22) {
        auto& [m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21,
               m22] = t;
        return std::tie(m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19,
                        m20, m21, m22);
    } else if constexpr (n == 23) {
        auto& [m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21,
               m22, m23] = t;
        return std::tie(m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19,
                        m20, m21, m22, m23);
    } else if constexpr (n == 24) {
        auto& [m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21,
               m22, m23, m24] = t;
        return std::tie(m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19,
                        m20, m21, m22, m23, m24);
    } else if constexpr (n == 25) {
        auto& [m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21,
               m22, m23, m24, m25] = t;
        return std::tie(m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19,
                        m20, m21, m22, m23, m24, m25);
    } else if constexpr (n == 26) {
        auto& [m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21,
               m22, m23, m24, m25, m26] = t;
        return std::tie(m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19,
                        m20, m21, m22, m23, m24, m25, m26);
    } else if constexpr (n == 27) {
        auto& [m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21,
               m22, m23, m24, m25, m26, m27] = t;
        return std::tie(m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19,
                        m20, m21, m22, m23, m24, m25, m26, m27);
    } else if constexpr (n == 28) {
        auto& [m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21,
               m22, m23, m24, m25, m26, m27, m28] = t;
        return std::tie(m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19,
                        m20, m21, m22, m23, m24, m25, m26, m27, m28);
    } else if constexpr (n == 29) {
        auto& [m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21,
               m22, m23, m24, m25, m26, m27, m28, m29] = t;
        return std::tie(m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19,
                        m20, m21, m22, m23, m24, m25, m26, m27, m28, m29);
    } else if constexpr (n == 30) {
        auto& [m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21,
               m22, m23, m24, m25, m26, m27, m28, m29, m30] = t;
        return std::tie(m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19,
                        m20, m21, m22, m23, m24, m25, m26, m27, m28, m29, m30);
    } else if constexpr (n == 31) {
        auto& [m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21,
               m22, m23, m24, m25, m26, m27, m28, m29, m30, m31] = t;
        return std::tie(m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19,
                        m20, m21, m22, m23, m24, m25, m26, m27, m28, m29, m30, m31);
    } else if constexpr (n == 32) {
        // The largest part taken has 32 members. A larger one needs a further branch of the same
        // form before the final else.
        auto& [m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21,
               m22, m23, m24, m25, m26, m27, m28, m29, m30, m31, m32] = t;
        return std::tie(m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19,
                        m20, m21, m22, m23, m24, m25, m26, m27, m28, m29, m30, m31, m32);
    } else {
        // An empty part ends here with an empty tuple, while one with more than 32 members stops
        // the compilation, so it cannot go unchecked unnoticed.
        static_assert(n == 0, "more members than membersOf takes");
        return std::tuple<>{};
    }
}

// Which members (numbered from 1) of the part hold the same value in a as in b.
template <class Part> std::vector<std::size_t> sameMembers(Part a, Part b) {
    // The caller names Part, so a Page passed in is cut down to that one part before the
    // comparison. The tuples refer to the parameters a and b, which live until the return.
    const auto x = membersOf(a);
    const auto y = membersOf(b);
    std::vector<std::size_t> same;
    // The fold over the comma runs from left to right, so the numbers come out in rising order: if
    // just the second of three members is equal, the result is {2}. The void() arm is there
    // because push_back returns void and both arms need the same type.
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        ((std::get<I>(x) == std::get<I>(y) ? same.push_back(I + 1) : void()), ...);
    }
    (std::make_index_sequence<std::tuple_size_v<decltype(x)>>{});
    return same;
}

// Sets the field to a value within its range that differs from its start value, by its type.
void changeField(const PageField& field, Page& page) {
    using T = FieldType;
    // The reference is a variant, and std::get throws when it holds another type than the case
    // expects. A field whose type and member disagree in the table therefore fails the test here.
    const FieldRef ref = field.at(page);
    // The key goes into the texts set below, so two text fields that were swapped on writing or
    // reading would show.
    const std::string key(field.key);
    switch (field.type) {
    case T::Text:
        *std::get<std::string*>(ref) = key + " changed";
        break;
    // The three kinds of number differ in the range they allow. Adding, and not subtracting, keeps
    // a positive start value positive.
    case T::Number:
    case T::Positive:
    case T::AnyNumber:
        *std::get<double*>(ref) += 1.5;
        break;
    case T::Whole: {
        std::int32_t& v = *std::get<std::int32_t*>(ref);
        // A value already at its upper bound goes down by one instead: with a bound of 20, 3
        // becomes 4 but 20 becomes 19. The range must hold at least two values for this to work.
        v = v + 1 <= field.high ? v + 1 : v - 1;
        break;
    }
    case T::Flag:
        *std::get<bool*>(ref) = !*std::get<bool*>(ref);
        break;
    // Exclusive or with a mask that is not zero changes whatever value was there. This mask alters
    // each of the three low bytes and leaves those above them.
    case T::Colour:
        *std::get<Color*>(ref) ^= 0x102030;
        break;
    case T::Mode: {
        char& c = *std::get<char*>(ref);
        // Whatever the start value is, the result differs from it: polar turns rectangular and any
        // other mode turns polar. The method and the marker below are switched in the same way.
        c = c == modes::polar ? modes::rectangular : modes::polar;
        break;
    }
    case T::Method: {
        char& c = *std::get<char*>(ref);
        c = c == areaMethods::simpson ? areaMethods::leftEndPoints : areaMethods::simpson;
        break;
    }
    case T::Marker: {
        SeqSymbol& s = *std::get<SeqSymbol*>(ref);
        s = s == SeqSymbol::Dot ? SeqSymbol::Circle : SeqSymbol::Dot;
        break;
    }
    case T::Parameters: {
        const auto par = std::get<std::array<double*, 6>>(ref);
        // Each parameter is raised by its own amount, 0.25, 1.25 and so on up to 5.25, so that a
        // mix-up in their order does not cancel out.
        for (std::size_t i = 0; i < par.size(); ++i)
            *par[i] += 0.25 + static_cast<double>(i);
        break;
    }
    case T::Sliders: {
        auto& sliders = *std::get<std::array<SliderBounds, 4>*>(ref);
        // The bounds run from -9 to 7, -8 to 8, -7 to 9 and -6 to 10: the lower stays below the
        // upper, and no two sliders are alike.
        for (std::size_t i = 0; i < sliders.size(); ++i)
            sliders[i] = {static_cast<std::int32_t>(i) - 9, static_cast<std::int32_t>(i) + 7};
        break;
    }
    case T::History: {
        FuncArray& slots = *std::get<FuncArray*>(ref);
        // Text and colour both depend on the slot's index, the colours being 0x010101, 0x020202
        // and so on, so a slot read back into the wrong place is noticed.
        for (std::size_t i = 0; i < slots.size(); ++i)
            slots[i] = {key + " " + std::to_string(i), static_cast<Color>(0x010101 * (i + 1))};
        break;
    }
    case T::Rows: {
        PageData& data = *std::get<PageData*>(ref);
        // The two rows differ in length, and the second holds a NaN. A plain == says a NaN differs
        // from itself, so the tests that compare whole pages rely on a comparison of the data that
        // takes two NaNs as equal.
        data.rows.push_back({1.5, -2});
        data.rows.push_back({std::nan("")});
        break;
    }
    case T::Start: {
        // The SetNumber is a copy, but its two pointers lead into the page. The number and its
        // flag are changed together, because the flag is what tells a start that was given from
        // one that was not.
        const SetNumber start = std::get<SetNumber>(ref);
        *start.value += 2.5;
        *start.set = true;
        break;
    }
    case T::Texts:
    case T::Counts:
        // Answers and their lines belong to questions.
        if (key != "questions" && page.questions.empty()) page.questions.push_back("asked");
        // One entry is added, which keeps within the rule that answers and their lines may not
        // outnumber the questions. The text holds quotes and a line break, which the writer has to
        // escape; the count takes the highest value the field allows.
        if (field.type == T::Texts)
            std::get<std::vector<std::string>*>(ref)->push_back(key + " \"quoted\"\nand on");
        else
            std::get<std::vector<std::int32_t>*>(ref)->push_back(static_cast<std::int32_t>(field.high));
        break;
    // All three values of the table are replaced together, with the number of rows at the field's
    // upper bound.
    case T::ValueRows:
        *std::get<TableRows*>(ref) = {-1.5, 2.25, static_cast<std::int32_t>(field.high)};
        break;
    case T::SliderErase:
    case T::Curves: {
        // Two fields of the table share this one member. It is made just when absent, so whichever
        // field comes second keeps what the first one set.
        std::optional<PageCurves>& curves = *std::get<std::optional<PageCurves>*>(ref);
        if (!curves) curves = PageCurves{};
        if (field.type == T::SliderErase) {
            curves->clearing = PlotClearing::SliderErase;
            break;
        }
        // A curve of the page's own, then one that reads other values than the page.
        DrawnEntry own{DrawnKind::ModeCurve, pageDrawnState(page), std::nullopt, 0, {}, {}};
        // The entry that matches its page tests the values left out of the text, and this one the
        // values that must be written because they differ from the page's.
        DrawnEntry other = own;
        other.state.A += 1;
        other.state.ROOTN += 1;
        other.state.DCOLOR ^= 0x0F0F0F;
        curves->entries.push_back(own);
        curves->entries.push_back(other);
        // Every calculus kind, each with the values of its own that it keeps.
        const std::pair<DrawnKind, double> calculus[] = {
            {DrawnKind::Derivative, 0}, {DrawnKind::SecondDerivative, 0}, {DrawnKind::Antiderivative, -1.25},
            {DrawnKind::Tangent, 0.75}, {DrawnKind::Normal, -2.5},        {DrawnKind::Secant, 1.5}};
        // Starting from other, each entry also differs from the page in its state, so the kind's
        // own value and the state's differences have to come back together.
        for (const auto& [kind, value] : calculus) {
            DrawnEntry e = other;
            e.kind = kind;
            e.value = value;
            // Just the secant is given a second number. The other kinds leave h as it was.
            if (kind == DrawnKind::Secant) e.h = -0.125;
            curves->entries.push_back(e);
        }
        // The marks go into one entry that shares the page's state. Each has its own kind and its
        // own pair of coordinates, some of them negative or zero, so neither a swapped kind nor a
        // lost sign would pass.
        DrawnEntry marks = own;
        marks.kind = DrawnKind::Marks;
        marks.marks = {{MarkKind::Zero, -1.5, 0},      {MarkKind::Maximum, -1, 2},
                       {MarkKind::Minimum, 1, -2},     {MarkKind::Inflection, 0, 0},
                       {MarkKind::YIntercept, 0, 0.5}, {MarkKind::Intersection, 2.25, -3.75}};
        curves->entries.push_back(marks);
        break;
    }
    }
}

// Picks the fields whose entries copy the page's state when they are made. If another field
// changed afterwards, a curve meant to match its page would still hold the old values, such as the
// formula without " changed".
bool setLast(const PageField& field) {
    return field.type == FieldType::Curves || field.type == FieldType::SliderErase;
}

// A page with every field of the table changed from its start value.
Page everyFieldChanged() {
    // The table is gone through twice: first for the fields that stand alone, then for those that
    // setLast names. A new field that copies values from the page belongs in setLast too.
    Page page;
    // The curves take the page's values for what they leave out, so they are set last.
    for (const bool last : {false, true})
        for (const PageField& field : pageFields())
            if (setLast(field) == last) changeField(field, page);
    return page;
}

// Takes the page through the lesson's text and back without a file. Callers check ok before they
// look at pages[0].
LessonRead reread(const Page& page) {
    return readLessonText(writeLesson(Lesson{{page}}));
}

TEST(PageSchema, EveryFieldOfTheTableIsWrittenAndReadBack) {
    // All fields changed together show whether they get in each other's way in the text. The loop
    // further down finds a field that is written just because another one is set.
    const Page changed = everyFieldChanged();
    const LessonRead back = reread(changed);
    ASSERT_TRUE(back.ok) << lessonErrorText(back.error);
    EXPECT_EQ(back.lesson.pages[0], changed);
    // Each field alone, with every other at its start value.
    for (const PageField& field : pageFields()) {
        SCOPED_TRACE(std::string(field.key));
        Page one;
        changeField(field, one);
        // Makes sure that changeField did change something. Otherwise a page left at its start
        // values would come back equal and prove nothing about the field.
        EXPECT_NE(one, Page{});
        const LessonRead alone = reread(one);
        ASSERT_TRUE(alone.ok) << lessonErrorText(alone.error);
        EXPECT_EQ(alone.lesson.pages[0], one);
    }
}

// The lesson's own keys go before its pages and come back; a lesson without them, or a page
// without the keys written only when set, is written as before.
TEST(PageSchema, TheLessonsOwnKeysAndTheKeysWrittenOnlyWhenSet) {
    // One untouched page shows what is written when nothing is set. The same lesson is then given
    // its own keys and must come back whole.
    Lesson lesson{{Page{}}};
    const std::string plain = writeLesson(lesson);
    // In TOML a key that follows a table's header belongs to that table, so the lesson's own keys
    // have to stand in this part, before the first page.
    const std::string head = plain.substr(0, plain.find("\n[[page]]"));
    for (const char* key : {"title =", "class =", "date ="})
        EXPECT_EQ(head.find(key), std::string::npos) << key;
    for (const char* key : {"newton =", "questions =", "answers =", "answer_lines =", "table ="})
        EXPECT_EQ(plain.find(key), std::string::npos) << key;
    // Each text names its key, so two of the lesson's keys that were swapped would show, and its
    // quotes have to be escaped.
    for (const LessonField& field : lessonFields())
        *field.at(lesson) = std::string(field.key) + " of the lesson, \"quoted\"";
    const std::string text = writeLesson(lesson);
    // A missing title fails here as well, since find then gives npos, the largest value there is.
    EXPECT_LT(text.find("title = "), text.find("\n[[page]]"));
    const LessonRead back = readLessonText(text);
    ASSERT_TRUE(back.ok) << lessonErrorText(back.error);
    EXPECT_EQ(back.lesson, lesson);
}

TEST(PageSchema, AnOlderLessonsNewtonStartStillCounts) {
    // The start is 0.0 on purpose: the flag has to follow from the key being there, not from a
    // number other than zero.
    const LessonRead old =
        readLessonText("format = 1\n[[page]]\nformula = \"x^2-2\"\nnewton = { start = 0.0 }\n");
    ASSERT_TRUE(old.ok) << lessonErrorText(old.error);
    EXPECT_TRUE(old.lesson.pages[0].NEWTSTART);
    // Written again, the start keeps its form as an inline table with the single key start, so the
    // text has not changed its shape on the way.
    EXPECT_EQ(writeLesson(old.lesson).find("newton = { start = 0.0 }\n") != std::string::npos, true);
}

TEST(PageSchema, QuestionsAndTheirAnswersAreChecked) {
    // Each case gives the keys of a page and a part of the message expected. Entries are numbered
    // from 1 in the messages, so questions[1] is the first. The values 21 and 41 are the first
    // ones past the upper bounds of 20 and 40.
    const struct {
        const char* keys;
        const char* says;
    } cases[] = {
        {"answers = [\"a\"]\n", "page 1: answers has 1 entries, more than the 0 questions"},
        {"questions = [\"q\"]\nanswer_lines = [1, 2]\n",
         "answer_lines has 2 entries, more than the 1 questions"},
        {"questions = [\"q\"]\nanswer_lines = [21]\n", "answer_lines[1] = 21 is out of its range (0 to 20)"},
        {"questions = [3]\n", "questions[1] must be a text in quotes"},
        {"table = { from = 0, to = 1 }\n", "table needs rows"},
        {"table = { from = 0, to = 1, rows = 41 }\n", "table.rows = 41 is out of its range (1 to 40)"},
        {"newton = { begin = 1 }\n", "unknown key newton.begin"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        // The keys come right after the page's header, so they belong to the first page, which one
        // of the messages names as page 1.
        const LessonRead r = readLessonText(std::string("format = 1\n[[page]]\n") + c.keys);
        ASSERT_FALSE(r.ok);
        // The text is searched for and not compared whole, so a message may say more around it,
        // such as the page.
        EXPECT_NE(lessonErrorText(r.error).find(c.says), std::string::npos) << lessonErrorText(r.error);
    }
}

// A member of the state or of the page that no field of the table names keeps its start
// value when every field is changed.
TEST(PageSchema, EveryMemberAPageKeepsHasAField) {
    // A member added to one of the parts below is counted by memberCount without any change here,
    // and this test then fails until a field of the table changes that member.
    const Page changed = everyFieldChanged();
    const Page start;
    // On failure the list printed holds the positions of the members left at their start values: {
    // 3 } means the third member declared in that part.
    EXPECT_EQ(sameMembers<DrawingFields>(changed, start), std::vector<std::size_t>{}) << "DrawingFields";
    EXPECT_EQ(sameMembers<PageStateFields>(changed, start), std::vector<std::size_t>{}) << "PageStateFields";
    EXPECT_EQ(sameMembers<FormulaParameters>(changed, start), std::vector<std::size_t>{})
        << "FormulaParameters";
    // The parts are compared one by one, as membersOf takes a single aggregate. A part that is not
    // named in these checks would not be looked at.
    EXPECT_EQ(sameMembers<PageOnlyFields>(changed, start), std::vector<std::size_t>{}) << "PageOnlyFields";
}

} // namespace
} // namespace ximo
