// The diaries' line writer: the very characters the json library writes for the same value
// (the diaries' readers and their history depend on it), whole lines in the file at once, and
// no allocation once the longest line has been written.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/sdk/JsonLines.h"
#include "engine/sdk/JsonWriter.h"
#include "support/HeapCounter.h"
#include "support/TempDir.h"

namespace engine::sdk {
namespace {

using ordered = nlohmann::ordered_json;

// A fresh writer per value leaves nothing but that value in the text, with no comma or key around
// it.
std::string Written(double value) {
    JsonWriter w;
    w.Number(value);
    return w.Text();
}

// Taking a view keeps the length, so text with a zero byte inside arrives whole.
std::string Written(std::string_view value) {
    JsonWriter w;
    w.String(value);
    return w.Text();
}

TEST(JsonWriter, WritesNumbersAsTheJsonLibraryDoes) {
    const double cases[] = {0.0,
                            -0.0,
                            1.0,
                            14.0,
                            0.9,
                            1.5,
                            0.017,
                            47.333,
                            120.0000062584877,
                            1e-5,
                            0.0001,
                            123456789012345.0,
                            1234567890123456.0,
                            1e21,
                            -2.5e-7,
                            static_cast<double>(0.1f),
                            static_cast<double>(1.1295848f),
                            std::numeric_limits<double>::max(),
                            std::numeric_limits<double>::denorm_min(),
                            std::numeric_limits<double>::quiet_NaN(),
                            std::numeric_limits<double>::infinity()};
    // The expected text comes from the library itself, not from literals. That settles the awkward
    // cases: 14.0 keeps its ".0", negative zero keeps its sign, NaN and infinity become null, and
    // a widened float such as 0.1f shows the digits of its double value.
    for (const double value : cases) EXPECT_EQ(Written(value), ordered(value).dump()) << value;
}

TEST(JsonWriter, EscapesTextAsTheJsonLibraryDoes) {
    // The array holds a zero byte, at which a string built from the bare pointer would end. The
    // length is therefore passed along, less one for the terminator that sizeof counts.
    static constexpr char CONTROLS[] = "nul \0 and \x01 \x1f \x7f";
    const std::string cases[] = {"",
                                 "plain",
                                 "quote \" and backslash \\ and slash /",
                                 "\b\f\n\r\t",
                                 std::string(CONTROLS, sizeof CONTROLS - 1),
                                 "Bj\xC3\xB6rn \xE2\x82\xAC \xF0\x9F\x94\xA8",
                                 "Advertisement - 1abfd9f42679525dc4acc083b838e08c"};
    for (const std::string& text : cases) EXPECT_EQ(Written(text), ordered(text).dump()) << text;
}

// The library's dump throws on bad UTF-8 by default, so it can't supply the expected text here and
// the rows spell it out.
TEST(JsonWriter, ReplacesEachBadUtf8SequenceWithTheReplacementCharacter) {
    const struct {
        // There is one replacement per bad byte, not per broken character: the cut "\xE2\x82"
        // gives two and the surrogate three. The literals around "b" are split because a hex
        // escape would otherwise take in the letter as another digit.
        std::string text, written;
    } cases[] = {
        {"a\xFF"
         "b",
         "\"a\xEF\xBF\xBD"
         "b\""},
        {"cut \xE2\x82", "\"cut \xEF\xBF\xBD\xEF\xBF\xBD\""},
        {"overlong \xC0\xAF", "\"overlong \xEF\xBF\xBD\xEF\xBF\xBD\""},
        {"surrogate \xED\xA0\x80", "\"surrogate \xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},
    };
    for (const auto& c : cases) EXPECT_EQ(Written(c.text), c.written);
}

TEST(JsonWriter, NestsObjectsAndArraysInTheOrderGiven) {
    JsonWriter w;
    // The chain puts a value after a closed array, after an empty object and after a plain field,
    // the places where a comma is easily lost or doubled. Key leaves its value to the next call,
    // while Field writes both.
    w.BeginObject()
        .Field("seq", uint64_t{7})
        .Field("t", 2.517)
        .Field("call", "appEvent")
        .Key("params")
        .BeginArray()
        .BeginObject()
        .Field("name", "Stats")
        .Field("type", "string")
        .Field("value", std::string("Score"))
        .EndObject()
        .BeginObject()
        .Field("name", "Count")
        .Field("type", "int")
        .Field("value", int32_t{-3})
        .EndObject()
        .EndArray()
        .Key("empty")
        .BeginObject()
        .EndObject()
        .Key("units")
        .BeginArray()
        .String("a")
        .String("b")
        .EndArray()
        .Field("value", 14.0f)
        .Field("on", true)
        .EndObject();
    // The ordered kind of json keeps keys as inserted; the plain kind sorts them, and the texts
    // would then differ.
    const ordered expected = {{"seq", 7},
                              {"t", 2.517},
                              {"call", "appEvent"},
                              {"params",
                               {{{"name", "Stats"}, {"type", "string"}, {"value", "Score"}},
                                {{"name", "Count"}, {"type", "int"}, {"value", -3}}}},
                              {"empty", ordered::object()},
                              {"units", {"a", "b"}},
                              {"value", 14.0f},
                              {"on", true}};
    EXPECT_EQ(w.Text(), expected.dump());
}

// Opens the file separately from the writer, so it sees just what has already reached the file.
std::vector<std::string> LinesOf(const std::string& path) {
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(JsonLines, EachLineIsInTheFileAsSoonAsItEndsAndNothingAllocatesOnceWarm) {
    const test::TempDir data;
    JsonLines diary;
    diary.Open(data.Path(), "analytics/service");
    // Begin hands out the writer for one line and End completes it, so the two have to be called
    // in pairs.
    const auto writeLine = [&diary](int i) {
        diary.Begin().Field("seq", i).Field("t", JsonLines::Rounded(i * 0.0167)).Field("call", "designEvent");
        diary.End();
    };
    writeLine(0);  // makes the file and the buffer
    // Lines up to number 100 are a few characters longer than the warm-up line, so the buffer must
    // already have room for them.
    const long allocations = CountAllocations([&] {
        for (int i = 1; i <= 100; ++i) writeLine(i);
    });
    EXPECT_EQ(allocations, 0);
    // The diary is still open here, so a line held back until closing would be missing. Reading
    // comes after the count, since it allocates memory itself.
    const std::vector<std::string> lines = LinesOf(diary.Path());
    ASSERT_EQ(lines.size(), 101u);
    // The warm-up line has index 0, so index 100 is the last line written. Its time is 100 *
    // 0.0167, rounded to 1.67.
    EXPECT_EQ(lines[100], (ordered{{"seq", 100}, {"t", 1.67}, {"call", "designEvent"}}.dump()));
}

}  // namespace
}  // namespace engine::sdk
