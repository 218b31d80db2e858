// JSON reading and writing: the stored-value text format, tolerance of the game's own escapes, deep
// nesting, and the "$id"/"$ref"/"$values" helpers.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>

#include "engine/storage/json_reader.h"
#include "engine/storage/json_value.h"
#include "engine/storage/json_writer.h"

using engine::JsonArrayItems;
using engine::JsonIdIndex;
using engine::JsonReader;
using engine::JsonValue;
using engine::JsonWriter;

namespace {

// Pins down the stored JSON format from both sides, the exact text the writer produces and what
// the reader accepts or refuses. Tables pair values with text, and round trips feed the writer's
// output back to the reader. Much of the parsing goes through this helper, which records a failure
// without stopping the test and returns the value anyway, so callers assert a size before they
// index. The last tests cover very deep nesting, the id and reference helpers, and randomly edited
// text compared through SameDocument.
JsonValue ParseOk(std::string_view text) {
    JsonValue v;
    std::string error;
    EXPECT_TRUE(JsonReader::Parse(text, v, error)) << text << ": " << error;
    return v;
}

// Used in both directions: as a value with the text expected from the writer, and as a text with
// the value expected from the reader.
struct DoubleCase {
    double value;
    const char* text;
};

TEST(StorageJsonNumbers, DoublesUseTheGeneralFormatWithADecimalPoint) {
    // Plain notation runs from 0.0001 up to just below 1e15; outside it an exponent is used, with
    // a sign and at least two digits, as in 1E-05. A whole number in plain notation gets ".0",
    // which makes it read back as a double and not as an integer. As many digits are kept as the
    // value needs to read back exactly, up to 17.
    const DoubleCase cases[] = {
        {1.0, "1.0"},          {0.5, "0.5"},
        {100.0, "100.0"},      {-2.25, "-2.25"},
        {0.1, "0.1"},          {0.0, "0.0"},
        {1e14, "100000000000000.0"},
        {1e15, "1E+15"},       {1.5e300, "1.5E+300"},
        {0.0001, "0.0001"},    {1e-5, "1E-05"},
        {123456789.125, "123456789.125"},
        {1.7976931348623157e308, "1.7976931348623157E+308"},
        {5e-324, "5E-324"},    {0.30000000000000004, "0.30000000000000004"},
    };
    for (const auto& c : cases) {
        std::string out;
        JsonWriter::AppendDouble(c.value, out);
        EXPECT_EQ(out, c.text) << c.value;
    }
}

struct SingleCase {
    float value;
    const char* text;
};

TEST(StorageJsonNumbers, SinglesAreRoundedToSevenDigits) {
    // Singles switch to an exponent from 1e7 on. 12345678 has eight digits, so it is rounded to
    // seven and written as 1.234568E+07, which reads as 12345680: the text of a single need not
    // give back the same value.
    const SingleCase cases[] = {
        {1.0f, "1.0"},           {1.5f, "1.5"},         {0.1f, "0.1"},
        {-0.75f, "-0.75"},       {1234567.0f, "1234567.0"},
        {12345678.0f, "1.234568E+07"},
        {1e7f, "1E+07"},         {0.3333333f, "0.3333333"},
        {1e-6f, "1E-06"},        {3.4028235e38f, "3.402823E+38"},
        {16.666666f, "16.66667"},
    };
    for (const auto& c : cases) {
        std::string out;
        JsonWriter::AppendSingle(c.value, out);
        EXPECT_EQ(out, c.text) << c.value;
    }
}

TEST(StorageJsonNumbers, NonFiniteNumbersAreWrittenAsStrings) {
    std::string out;
    JsonWriter::AppendDouble(std::numeric_limits<double>::quiet_NaN(), out);
    JsonWriter::AppendSingle(std::numeric_limits<float>::infinity(), out);
    JsonWriter::AppendDouble(-std::numeric_limits<double>::infinity(), out);
    // JSON has no literal for these values, so they are quoted. The three results stand side by
    // side because the Append functions add to the string and do not replace it.
    EXPECT_EQ(out, "\"NaN\"\"Infinity\"\"-Infinity\"");
}

TEST(StorageJsonNumbers, ReaderKeepsIntegersApartFromFloatingNumbers) {
    JsonValue v = ParseOk("[3,-9223372036854775808,3.0,1E+15,1e-5,99999999999999999999]");
    ASSERT_EQ(v.items().size(), 6u);
    EXPECT_TRUE(v.items()[0].isInteger());
    // The smallest 64-bit integer has no positive counterpart, so a reader that builds the digits
    // as a positive signed number and negates them afterwards would overflow here.
    EXPECT_EQ(v.items()[1].asInteger(), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(v.items()[2].kind(), JsonValue::Kind::Double);
    EXPECT_EQ(v.items()[3].asDouble(), 1e15);
    EXPECT_EQ(v.items()[4].asDouble(), 1e-5);
    EXPECT_EQ(v.items()[5].kind(), JsonValue::Kind::Double);  // too big for 64 bits
    // Numbers are written in the stored format and not as they were typed: 1e-5 becomes 1E-05, and
    // the twenty nines, rounded to the nearest double, become 1E+20.
    EXPECT_EQ(JsonWriter::Write(v), "[3,-9223372036854775808,3.0,1E+15,1E-05,1E+20]");
}

// Beyond a double's range a number reads as the nearest double there is: infinity or zero, with its sign.
TEST(StorageJsonNumbers, NumbersBeyondADoublesRangeReadAsInfinityOrZero) {
    const double inf = std::numeric_limits<double>::infinity();
    // Digits and exponent have to be judged together: 0.001e312 is 1e309 and too large, while
    // 1000e-330 is 1e-327 and too small. Some exponents here do not even fit a 64-bit integer. The
    // last two cases are the smallest and largest finite doubles, which must not be pushed over
    // the edge.
    const DoubleCase cases[] = {
        {inf, "1.5e+9999"},
        {-inf, "-1e+9999"},
        {inf, "1E309"},
        {-inf, "-2.5e400"},
        {inf, "0.001e312"},
        {0.0, "1e-9999"},
        {-0.0, "-1e-9999"},
        {0.0, "2.5e-400"},
        {0.0, "1000e-330"},
        {inf, "1e99999999999999999999"},
        {0.0, "1e-99999999999999999999"},
        {5e-324, "5e-324"},
        {1.7976931348623157e308, "1.7976931348623157e308"},
    };
    for (const auto& c : cases) {
        const JsonValue v = ParseOk(std::string("[") + c.text + "]");
        ASSERT_EQ(v.items().size(), 1u) << c.text;
        EXPECT_EQ(v.items()[0].asDouble(), c.value) << c.text;
        // Zero and minus zero compare equal, so the sign needs a check of its own.
        EXPECT_EQ(std::signbit(v.items()[0].asDouble()), std::signbit(c.value)) << c.text;
    }
    // An integer too long for any double is infinite too.
    EXPECT_EQ(ParseOk("-1" + std::string(400, '0')).asDouble(), -inf);
    double out = 0.0;
    ASSERT_TRUE(JsonReader::ParseDouble("1e999", out));
    EXPECT_EQ(out, inf);
    // The whole text must be a number; anything after it makes the call fail, even when the number
    // itself is out of range.
    EXPECT_FALSE(JsonReader::ParseDouble("1e999x", out));
}

struct StringCase {
    const char* name;
    std::string value;
    std::string text;
};

TEST(StorageJsonStrings, EscapesMatchTheStoredFormatAndReadBack) {
    const StringCase cases[] = {
        {"quote", "Ab\"c", R"("Ab\"c")"},
        {"backslash and slash", "a\\b/c", R"("a\\b/c")"},
        {"controls", "\a\b\f\n\r\t", R"("\a\b\f\n\r\t")"},
        {"nul", std::string("x\0y", 3), R"("x\0y")"},
        {"other control stays raw", "\x01\x1f", "\"\x01\x1f\""},
        {"accented", "caf\xc3\xa9", R"("caf\u00e9")"},
        {"euro", "\xe2\x82\xac", R"("\u20ac")"},
        {"outside the basic plane", "\xf0\x9f\x98\x80", R"("\ud83d\ude00")"},
        {"line break and accent", "L1\nL\xc3\xa8", R"("L1\nL\u00e8")"},
    };
    for (const auto& c : cases) {
        std::string out;
        JsonWriter::AppendString(c.value, out);
        EXPECT_EQ(out, c.text) << c.name;
        // The reader therefore has to take \0, \a and raw control characters, which standard JSON
        // does not allow.
        EXPECT_EQ(ParseOk(out).asString(), c.value) << c.name;
    }
}

TEST(StorageJsonStrings, ReaderAcceptsRawLineBreaksAndStandardEscapes) {
    EXPECT_EQ(ParseOk("\"line one\nline two\"").asString(), "line one\nline two");
    // Hex digits may be upper case, and an escaped slash reads as a plain one, although the writer
    // produces neither.
    EXPECT_EQ(ParseOk(R"("\u00C9\/")").asString(), "\xc3\x89/");
    // A lone surrogate half is kept as the bytes that encode it; written again they stay those bytes.
    JsonValue lone = ParseOk(R"("\ud800x")");
    EXPECT_EQ(lone.asString(), "\xed\xa0\x80x");
    EXPECT_EQ(ParseOk(JsonWriter::Write(lone)), lone);
}

TEST(StorageJsonStrings, BytesThatAreNotUtf8AreKeptAsTheyAre) {
    // Encoded surrogate halves are no characters either: as escapes a pair of them would read back as
    // the one character the pair stands for.
    for (std::string value : {std::string("a\xff"), std::string("\xc3"), std::string("\xe2\x82x"),
                              std::string("\xc0\x80"), std::string("\xed\xa0\x80\xed\xb0\x80"),
                              std::string("\xed\xa0\x80"), std::string("x\xed\xbf\xbfy")}) {
        std::string out;
        JsonWriter::AppendString(value, out);
        EXPECT_EQ(out, "\"" + value + "\"");
        EXPECT_EQ(ParseOk(out).asString(), value);
    }
}

TEST(StorageJsonStrings, MemberNamesAreWrittenAsTheyAreUnlessTheyWouldBreakTheText) {
    JsonValue v = JsonValue::Object();
    v.Add("caf\xc3\xa9", JsonValue::Bool(true));
    v.Add("say \"hi\"", JsonValue::Bool(false));
    std::string text = JsonWriter::Write(v);
    // An accent in a name stays as raw UTF-8, while the same accent in a string value would be
    // escaped. Only the quotes inside the name are escaped.
    EXPECT_EQ(text, "{\"caf\xc3\xa9\":true,\"say \\\"hi\\\"\":false}");
    EXPECT_EQ(ParseOk(text), v);
}

TEST(StorageJsonDocuments, CompactTextRoundTripsExactly) {
    const char* texts[] = {
        R"({"$content":true,"$type":"System.Boolean"})",
        R"({"isDone":false,"achiveCounter":3,"achiveTarget":10,"$type":"Achievement+SaveLoadAchievmentStruct"})",
        R"({"$content":[{"Key":1,"Value":2}],"$type":"x"})",
        R"([[],{},[null,true,false,"",0,-1.5]])",
        "null",
    };
    // The comparison is on text, so member order and the difference between 0 and 0.0 count too.
    for (const char* text : texts) EXPECT_EQ(JsonWriter::Write(ParseOk(text)), text);
    // White space is dropped; member order is kept.
    EXPECT_EQ(JsonWriter::Write(ParseOk(" { \"b\" : 1 ,\n\t\"a\" : [ 2 , 3 ] } ")), R"({"b":1,"a":[2,3]})");
}

TEST(StorageJsonDocuments, MalformedTextIsRejectedWithAReason) {
    // The texts cover missing values, trailing commas, names without quotes, cut-off literals, bad
    // escapes, a second value after the first, incomplete numbers, mismatched brackets and leading
    // zeros.
    const char* texts[] = {"",    "  ",    "{",     "[1,]",      "{\"a\"}",   "{\"a\":1,}", "{1:2}",
                           "tru", "nul",   "\"abc", "\"\\x\"",   "\"\\u12\"", "1 2",        "-",
                           "1.",  "1e",    "[1}",   "{\"a\":1]", "No---",     "[012]",      "[-01]",
                           "00",  "-00.5", "01.5",  "[0,07]",    "{\"a\":00}"};
    for (const char* text : texts) {
        // The value starts as true so that the null check shows a failed parse clearing it and not
        // merely leaving it untouched.
        JsonValue v = JsonValue::Bool(true);
        std::string error;
        EXPECT_FALSE(JsonReader::Parse(text, v, error)) << text;
        EXPECT_NE(error.find("offset"), std::string::npos) << text;
        EXPECT_TRUE(v.isNull()) << text;
    }
}

TEST(StorageJsonDocuments, AZeroMayStartANumberOnlyOnItsOwn) {
    // -0 is read as an integer, which has no negative zero, so it is written as 0. An exponent
    // makes a number a double even when it is whole, so 0e3 becomes 0.0.
    EXPECT_EQ(JsonWriter::Write(ParseOk("[0,-0,0.5,-0.25,0e3,0E-2,10,-105]")),
              "[0,0,0.5,-0.25,0.0,0.0,10,-105]");
}

TEST(StorageJsonDocuments, DeepNestingNeverRecurses) {
    // One call frame per level would risk exhausting the stack at this depth. That applies to
    // parsing, writing, copying, comparing and also destroying the values at the end of the test.
    constexpr int kDepth = 50000;
    std::string arrays = std::string(kDepth, '[') + std::string(kDepth, ']');
    JsonValue v = ParseOk(arrays);
    EXPECT_EQ(JsonWriter::Write(v), arrays);
    JsonValue copy = v;
    EXPECT_TRUE(copy == v);

    std::string objects;
    for (int i = 0; i < kDepth; ++i) objects += "{\"n\":";
    objects += "1";
    objects += std::string(kDepth, '}');
    JsonValue o = ParseOk(objects);
    EXPECT_EQ(JsonWriter::Write(o), objects);
    // The source lives inside the tree being replaced, so the assignment has to secure it before
    // the old contents are freed. The result is the same document with one level less.
    o = o.members()[0].value;  // assigning from its own child
    EXPECT_TRUE(o.isObject());
}

TEST(StorageJsonDocuments, IdsResolveReferencesAndValuesUnwrap) {
    JsonValue v = ParseOk(R"({"$id":"1","next":{"$id":"2","next":{"$ref":"1"}},"list":{"$id":"3","$values":[1,2]},"bad":{"$ref":"9"}})");
    // The index hands out addresses inside v, so v must outlive it and stay unchanged while it is
    // in use.
    JsonIdIndex ids(v);
    // Find returns a pointer, so [0] only dereferences it; inner is the {"$ref":"1"} object.
    const JsonValue& inner = v.Find("next")->Find("next")[0];
    EXPECT_EQ(ids.Resolve(inner), &v);
    // A value that is not a reference resolves to itself, and a reference to an unknown id gives
    // null.
    EXPECT_EQ(ids.Resolve(*v.Find("next")), v.Find("next"));
    EXPECT_EQ(ids.Resolve(*v.Find("bad")), nullptr);
    const auto* items = JsonArrayItems(*v.Find("list"));
    ASSERT_NE(items, nullptr);
    EXPECT_EQ(items->size(), 2u);
    EXPECT_EQ(JsonArrayItems(*v.Find("next")), nullptr);
}

// Whether `read` is `written` as it reads back from the writer's text: equal, except that a number
// beyond a double's range (infinite) comes back as the string the stored format writes it as.
bool SameDocument(const JsonValue& written, const JsonValue& read) {
    // A text such as 1e999 parses to infinity and is written as "Infinity" in quotes, so its
    // second reading is a string and plain equality would fail.
    if (written.kind() == JsonValue::Kind::Double && std::isinf(written.asDouble()))
        return read.isString() && read.asString() == (written.asDouble() > 0 ? "Infinity" : "-Infinity");
    if (written.isArray() || written.isObject()) {
        const size_t n = written.isArray() ? written.items().size() : written.members().size();
        // Kind and size are compared before the loop, so indexing read with the positions of
        // written stays in range.
        if (read.kind() != written.kind() ||
            n != (read.isArray() ? read.items().size() : read.members().size()))
            return false;
        for (size_t i = 0; i < n; ++i) {
            // The conditional binds more loosely than ||, so the key and value checks both belong
            // to its object branch. Members are compared by position, which makes their order
            // count.
            if (written.isArray() ? !SameDocument(written.items()[i], read.items()[i])
                                  : written.members()[i].key != read.members()[i].key ||
                                        !SameDocument(written.members()[i].value, read.members()[i].value))
                return false;
        }
        return true;
    }
    return written == read;
}

// Text a user can edit: whatever parses must write back to text that parses to the same document
// and writes identically again.
TEST(StorageJsonDocuments, MutatedTextEitherFailsCleanlyOrRoundTrips) {
    const std::string seeds[] = {
        R"({"$content":"Ab\"c\u00e9\n","$type":"System.String"})",
        R"({"isDone":false,"achiveCounter":3,"achiveTarget":10,"$type":"Achievement+SaveLoadAchievmentStruct"})",
        R"({"$id":"1","Point":{"x":1.5,"y":-2E-07,"z":3},"RoadLinks":{"$id":"2","$values":[{"$ref":"1"}]}})",
        R"([true,false,null,0,-0.0,12345678901234,"\a\0\b",[],{}])",
    };
    // The characters are mostly JSON syntax, so that edits hit the grammar. The two bytes of an
    // accented letter are picked singly, which produces broken UTF-8 as well.
    const char alphabet[] = "{}[]\",:.-+eE0129aunltrfs $\\\n\x01\xc3\xa9";
    // A fixed seed with plain remainders gives the same texts on every run and with every standard
    // library; the results of the library's distributions may differ between implementations.
    std::mt19937 random(1234);
    int parsed = 0;
    for (const std::string& seed : seeds) {
        for (int round = 0; round < 400; ++round) {
            std::string text = seed;
            int edits = 1 + static_cast<int>(random() % 3);
            for (int e = 0; e < edits && !text.empty(); ++e) {
                size_t at = random() % text.size();
                // sizeof counts the literal's closing NUL, which is left out of the choice.
                char c = alphabet[random() % (sizeof alphabet - 1)];
                switch (random() % 3) {
                    case 0: text[at] = c; break;
                    case 1: text.insert(at, 1, c); break;
                    default: text.erase(at, 1); break;
                }
            }
            JsonValue first;
            std::string error;
            // A refusal is a valid outcome; only texts that parse go on to the round trip.
            if (!JsonReader::Parse(text, first, error)) continue;
            ++parsed;
            std::string written = JsonWriter::Write(first);
            JsonValue second;
            ASSERT_TRUE(JsonReader::Parse(written, second, error)) << text << " -> " << written << ": " << error;
            EXPECT_TRUE(SameDocument(first, second)) << text;
            // The first writing may differ from the edited text in white space or number format,
            // so it is the second writing that has to match the first.
            EXPECT_EQ(JsonWriter::Write(second), written) << text;
        }
    }
    // Of the 4 x 400 = 1600 texts more than 50 must parse, or the round trip would have been
    // checked on next to nothing.
    EXPECT_GT(parsed, 50);
}

}  // namespace
