// InputScript: what a script line may say, and that every fault names its line and why, so a broken
// test script stops the run instead of playing something else.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/input/input_script.h"
#include "engine/storage/text_file.h"

using engine::InputScript;
using engine::InputScriptEvent;
using engine::KeyCode;

namespace {

// One faulty script line with the message it must cause. The name also becomes part of the test's
// name.
struct BadScript {
    const char* name;
    const char* text;
    // Only the start is compared, so the rest of the wording may change without touching the
    // table.
    const char* error;  // the start of the message
    // True when the text is the whole script and not a fourth line after kHead. The default lets
    // most rows leave it out.
    bool alone = false;
};

// GoogleTest finds this through the namespace of BadScript, so the two must stay together. Without
// it a failing case would be printed as raw bytes.
void PrintTo(const BadScript& c, std::ostream* os) {
    *os << c.name;
}

// Lines 1 and 2 are a comment and a blank line, so line numbers count every line of the file.
constexpr const char* kHead = "// a header\n\n{\"at\": 0.5, \"axis\": \"Vertical\", \"value\": 1}\n";

const BadScript kBadScripts[] = {
    {"NotJson", "{\"at\": 1, \"hold\": \"Jump\"", "line 4: not JSON"},
    {"NotAnObject", "[1, 2]", "line 4: not a JSON object"},
    {"UnknownKey", "{\"at\": 1, \"hold\": \"Jump\", \"speed\": 2}", "line 4: unknown key \"speed\""},
    {"KeyTwice", "{\"at\": 1, \"at\": 2, \"hold\": \"Jump\"}", "line 4: \"at\" given twice"},
    {"NoAction", "{\"at\": 1}", "line 4: no \"axis\""},
    {"TwoActions", "{\"at\": 1, \"hold\": \"Jump\", \"release\": \"Fire\"}",
     "line 4: \"hold\" and \"release\""},
    {"ValueWithoutAxis", "{\"at\": 1, \"hold\": \"Jump\", \"value\": 1}",
     "line 4: \"value\" does not go with"},
    {"UnknownAxis", "{\"at\": 1, \"axis\": \"Vertcal\", \"value\": 1}", "line 4: unknown axis \"Vertcal\""},
    {"UnknownButton", "{\"at\": 1, \"hold\": \"Jmp\"}", "line 4: unknown button \"Jmp\""},
    {"UnknownKeyName", "{\"at\": 1, \"key\": \"Escap\"}", "line 4: no key named \"Escap\""},
    {"NameNotText", "{\"at\": 1, \"hold\": 3}", "line 4: \"hold\" must be a name"},
    {"AtMissing", "{\"hold\": \"Jump\"}", "line 4: \"at\" missing"},
    {"AtNegative", "{\"at\": -0.1, \"hold\": \"Jump\"}", "line 4: \"at\" must not be negative"},
    {"AtNotFinite", "{\"at\": 1e999, \"hold\": \"Jump\"}", "line 4: \"at\" must be finite"},
    {"AtNotANumber", "{\"at\": \"1\", \"hold\": \"Jump\"}", "line 4: \"at\" must be a number"},
    {"AtEarlierThanTheLineBefore", "{\"at\": 0.4, \"hold\": \"Jump\"}", "line 4: \"at\" is earlier"},
    {"ValueAboveOne", "{\"at\": 1, \"axis\": \"Vertical\", \"value\": 1.01}",
     "line 4: \"value\" must lie within"},
    {"ValueBelowMinusOne", "{\"at\": 1, \"axis\": \"Vertical\", \"value\": -2}",
     "line 4: \"value\" must lie within"},
    {"ValueNotFinite", "{\"at\": 1, \"axis\": \"Vertical\", \"value\": -1e999}",
     "line 4: \"value\" must be finite"},
    {"ValueMissing", "{\"at\": 1, \"axis\": \"Vertical\"}", "line 4: \"value\" missing"},
    {"TapOffScreen", "{\"at\": 1, \"tap\": [0.5, 1.2]}", "line 4: \"tap\" must lie within 0..1"},
    {"TapNotAPair", "{\"at\": 1, \"tap\": [0.5]}", "line 4: \"tap\" must be a pair"},
    {"AimNameless", "{\"at\": 1, \"aim\": \"\"}", "line 4: \"aim\" must name a handler"},
    {"AimNotText", "{\"at\": 1, \"aim\": true}", "line 4: \"aim\" must be a name"},
    {"AimWithAValue", "{\"at\": 1, \"aim\": \"nearest-npc\", \"value\": 1}",
     "line 4: \"value\" does not go with \"aim\""},
    {"StartNotFirst", "{\"start\": [1, 2]}", "line 4: \"start\" may only stand on the first line"},
    // A start stands first: these texts are the whole script.
    {"StartNotFinite", "{\"start\": [1e999, 2]}", "line 1: \"start\" must hold finite numbers", true},
    {"StartYawNotFinite", "{\"start\": [1, 2], \"yaw\": -1e999}", "line 1: \"yaw\" must be finite", true},
    {"StartWithAnEvent", "{\"start\": [1, 2], \"at\": 0}", "line 1: \"at\" does not go with \"start\"", true},
};

class InputScriptBad : public ::testing::TestWithParam<BadScript> {};

TEST_P(InputScriptBad, NamesTheLineAndTheFault) {
    const BadScript& c = GetParam();
    InputScript script;
    // Puts an event in beforehand, so the empty list expected below shows that a failed Parse
    // clears its output and does not merely add nothing.
    script.events.emplace_back();
    std::string error;
    const std::string text = c.alone ? std::string(c.text) : std::string(kHead) + c.text;
    // A valid line follows the fault. It must neither be kept nor hide the error, and the text
    // left unclosed in NotJson must not run on into it.
    EXPECT_FALSE(InputScript::Parse(text + "\n{\"at\": 9, \"hold\": \"Jump\"}\n", script, error));
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test; anything else gives npos.
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    // Nothing of a broken script is kept.
    EXPECT_TRUE(script.events.empty());
    // Some rows hold a readable start and fail on a later key, so the start has to be dropped too.
    EXPECT_FALSE(script.start);
}

INSTANTIATE_TEST_SUITE_P(EachFault, InputScriptBad, ::testing::ValuesIn(kBadScripts),
                         [](const ::testing::TestParamInfo<BadScript>& info) {
                             // GoogleTest accepts only letters, digits and underscores here and
                             // wants each name once, so a new row needs a unique name of that
                             // kind.
                             return std::string(info.param.name);
                         });

TEST(InputScript, ReadsEveryKindOfLine) {
    // Mixes what a script may vary: both line ends, indentation, a line holding only a tab, keys
    // in another order, equal times on neighbouring events and a last line without a line end.
    const char* text =
        "  {\"start\": [12.5, -40], \"yaw\": 90}\r\n"
        "   // indented comments and Windows line ends are fine\r\n"
        "{\"at\": 0, \"axis\": \"Vertical\", \"value\": -0.5}\n"
        "\t\n"
        "{\"at\": 0, \"hold\": \"Jump\"}\n"
        "{\"release\": \"Jump\", \"at\": 2.25}\n"
        "{\"at\": 3, \"tap\": [1, 0]}\n"
        "{\"at\": 4, \"key\": \"left shift\"}\n"
        "{\"at\": 4, \"axis\": \"Mouse X\", \"value\": 0}\n"
        "{\"at\": 5, \"aim\": \"nearest-npc\"}\n"
        "{\"at\": 6, \"aim\": \"none\"}";
    InputScript script;
    std::string error;
    ASSERT_TRUE(InputScript::Parse(text, script, error)) << error;
    // ASSERT and not EXPECT, because the lines below read through the optional.
    ASSERT_TRUE(script.start);
    EXPECT_FLOAT_EQ(script.start->x, 12.5f);
    // The second number of the start is z, a place on the ground and not a height.
    EXPECT_FLOAT_EQ(script.start->z, -40.0f);
    EXPECT_FLOAT_EQ(script.start->yaw, 90.0f);

    using Kind = InputScriptEvent::Kind;
    // Eleven lines give eight events: the start goes to its own field, and the comment and the
    // blank line are skipped.
    ASSERT_EQ(script.events.size(), 8u);
    const auto& e = script.events;
    EXPECT_EQ(e[0].kind, Kind::Axis);
    EXPECT_EQ(e[0].name, "Vertical");
    EXPECT_FLOAT_EQ(e[0].value, -0.5f);
    EXPECT_EQ(e[0].line, 3);
    EXPECT_EQ(e[1].kind, Kind::Hold);
    EXPECT_EQ(e[2].kind, Kind::Release);
    EXPECT_DOUBLE_EQ(e[2].at, 2.25);
    EXPECT_EQ(e[3].kind, Kind::Tap);
    // Tap points are fractions of the screen with both ends allowed, so 1 and 0 are valid corners.
    EXPECT_FLOAT_EQ(e[3].point.x, 1.0f);
    EXPECT_FLOAT_EQ(e[3].point.y, 0.0f);
    EXPECT_EQ(e[4].kind, Kind::Key);
    // Key names may contain a space; the parser turns the text into a KeyCode, so a wrong name
    // fails before the run begins.
    EXPECT_EQ(e[4].key, KeyCode::LeftShift);
    EXPECT_EQ(e[5].line, 9);
    EXPECT_EQ(e[6].kind, Kind::Aim);
    EXPECT_EQ(e[6].name, "nearest-npc");
    // To the parser "none" is a handler name like any other, stored as text.
    EXPECT_EQ(e[7].name, "none");
}

TEST(InputScript, TheExampleScriptsAreValid) {
    for (const char* name :
         {"walk_forward.jsonl", "jump.jsonl", "roof_fall.jsonl", "shoot.jsonl", "crime.jsonl"}) {
        SCOPED_TRACE(name);
        std::string text;
        // Stops the test at a file that cannot be read, so a missing file is not taken for an
        // empty script.
        ASSERT_TRUE(
            engine::TextFile::ReadAll(std::string(VANTAGE_CONTENT_DIR) + "/../tests/scripts/" + name, text));
        InputScript script;
        std::string error;
        EXPECT_TRUE(InputScript::Parse(text, script, error)) << error;
        // Needed because a script without events parses without error, so success alone would let
        // an emptied file pass.
        EXPECT_FALSE(script.events.empty());
    }
}

TEST(InputScript, AStartAloneOrNothingAtAllIsAScript) {
    // The last text has no yaw, which may be left out. Neither an empty file nor one with only
    // comments is a fault.
    for (const char* text : {"", "\n// nothing to do\n", "{\"start\": [0, 0]}"}) {
        SCOPED_TRACE(text);
        InputScript script;
        std::string error;
        EXPECT_TRUE(InputScript::Parse(text, script, error)) << error;
        EXPECT_TRUE(script.events.empty());
    }
}

}  // namespace
