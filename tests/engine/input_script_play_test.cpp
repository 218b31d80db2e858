// ScriptedInput: a script played into a headless run is read through CombinedInput like the other
// sources (the larger axis magnitude, a button held by any source, edges for one frame), its events
// land at the start of the first frame at or past their time, keys reach the keyboard state and taps
// press the UI's buttons where they are on screen.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/combined_input.h"
#include "engine/input/input.h"
#include "engine/input/input_event_sink.h"
#include "engine/input/scripted_input.h"
#include "engine/prelude.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_factory.h"
#include "support/headless_world.h"
#include "support/virtual_controls.h"

namespace engine {
namespace {

// What the game reads in each frame's Update, with the time that frame began.
struct Reading {
    double frameStart = 0.0;
    bool held = false;
    bool down = false;
    bool up = false;
    bool escapeDown = false;
    bool escapeHeld = false;
    bool escapeUp = false;
};

struct Reader : GameBehaviour {
    void Update() override {
        readings.push_back({Time::unscaledTime() - Time::unscaledDeltaTime(),
                            CombinedInput::GetButton("Jump"), CombinedInput::GetButtonDown("Jump"),
                            CombinedInput::GetButtonUp("Jump"), Input::GetKeyDown(KeyCode::Escape),
                            Input::GetKey(KeyCode::Escape), Input::GetKeyUp(KeyCode::Escape)});
    }
    std::vector<Reading> readings;
};

class ScriptedInputTest : public HeadlessWorld {
protected:
    void TearDown() override {
        ScriptedInput::Stop();
        EventSystem::current()->Reset();
        HeadlessWorld::TearDown();
    }

    static void Play(const std::string& text) {
        InputScript script;
        std::string error;
        ASSERT_TRUE(InputScript::Parse(text, script, error)) << error;
        ScriptedInput::Play(std::move(script));
    }

    static void Key(KeyCode key, bool down) {
        InputEvent e;
        e.type = down ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
        e.key = key;
        InputEventSink::Feed(e);
    }

    Reader* reader() {
        return reader_ != nullptr ? reader_ : reader_ = GameObject::Create("Reader")->AddComponent<Reader>();
    }

    // The frames (by start time) in which `field` read true.
    std::vector<double> FramesWith(bool Reading::*field) {
        std::vector<double> starts;
        for (const Reading& r : reader()->readings) {
            if (r.*field) starts.push_back(r.frameStart);
        }
        return starts;
    }

private:
    Reader* reader_ = nullptr;
};

TEST_F(ScriptedInputTest, AxesTakeTheLargestMagnitudeOfTheScreenTheKeysAndTheScript) {
    struct Case {
        const char* name;
        float onScreen;
        int key;  // -1 A, 0 none, +1 D
        float scripted;
        float expected;
    };
    const Case cases[] = {
        {"script beyond the screen", 0.3f, 0, 0.5f, 0.5f},
        {"screen beyond the script", -0.7f, 0, 0.5f, -0.7f},
        {"a key beyond the script", 0.0f, 1, -0.6f, 1.0f},
        {"the script against a key", 0.0f, -1, 1.0f, -1.0f},  // a tie keeps the devices' value
        {"a tie with the screen", -0.4f, 0, 0.4f, -0.4f},
        {"the script let go", 0.2f, 0, 0.0f, 0.2f},
        {"the script alone", 0.0f, 0, -0.25f, -0.25f},
    };
    VirtualControls screen;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        screen.SetAxis("Horizontal", c.onScreen);
        Key(KeyCode::D, c.key > 0);
        Key(KeyCode::A, c.key < 0);
        Play("{\"at\": 0, \"axis\": \"Horizontal\", \"value\": " + std::to_string(c.scripted) + "}");
        Step();
        EXPECT_NEAR(CombinedInput::GetAxis("Horizontal"), c.expected, 1e-6f);
    }
    // An axis the script never names reads as the other sources give it.
    screen.SetAxis("Vertical", 0.5f);
    EXPECT_FLOAT_EQ(CombinedInput::GetAxis("Vertical"), 0.5f);
}

TEST_F(ScriptedInputTest, AButtonIsHeldWhileAnySourceHoldsItAndEachPressAndReleaseLastsOneFrame) {
    reader();
    // From the very first frame of the run.
    Play(
        "{\"at\": 0, \"hold\": \"Jump\"}\n"
        "{\"at\": 1.0, \"release\": \"Jump\"}\n"
        "{\"at\": 1.5, \"hold\": \"Jump\"}\n"
        "{\"at\": 2.0, \"release\": \"Jump\"}");
    // The keyboard holds Space over the script's second press: from 1.25 s to 1.75 s.
    Step(75);
    Key(KeyCode::Space, true);
    Step(30);
    Key(KeyCode::Space, false);
    Step(30);

    const auto expectTimes = [](const std::vector<double>& seen, const std::vector<double>& expected) {
        ASSERT_EQ(seen.size(), expected.size());
        for (std::size_t i = 0; i < seen.size(); ++i) EXPECT_NEAR(seen[i], expected[i], 1e-4) << i;
    };
    expectTimes(FramesWith(&Reading::down), {0.0, 1.25, 1.5});
    expectTimes(FramesWith(&Reading::up), {1.0, 1.75, 2.0});
    const std::vector<double> held = FramesWith(&Reading::held);
    EXPECT_EQ(held.size(), 60u + 45u);  // [0, 1.0) and [1.25, 2.0) at 60 frames a second
    for (const double t : held) EXPECT_TRUE(t < 1.0 - 1e-4 || (t > 1.25 - 1e-4 && t < 2.0 - 1e-4)) << t;
}

TEST_F(ScriptedInputTest, TimesCountFromThePlayAndAKeyIsPressedForOneFrame) {
    StepSeconds(2.0f);
    reader();
    Play("{\"at\": 0.1, \"key\": \"Escape\"}");
    const double played = Time::unscaledTime();
    Step(10);
    const std::vector<double> downs = FramesWith(&Reading::escapeDown);
    ASSERT_EQ(downs.size(), 1u);
    EXPECT_NEAR(downs[0] - played, 0.1, 1.0 / 60.0);
    EXPECT_GE(downs[0] - played, 0.1 - 1e-4);
    EXPECT_EQ(FramesWith(&Reading::escapeHeld), downs);
    const std::vector<double> ups = FramesWith(&Reading::escapeUp);
    ASSERT_EQ(ups.size(), 1u);
    EXPECT_NEAR(ups[0] - downs[0], 1.0 / 60.0, 1e-4);
}

TEST_F(ScriptedInputTest, ATapPressesTheButtonDrawnAtThatPointOfTheScreen) {
    // The game's screens: a 1920 x 1080 reference shown whole on the 1280 x 720 headless screen.
    Canvas* canvas = UiFactory::CreateCanvas("Screen");
    canvas->SetScreenMatchMode(Canvas::ScreenMatchMode::Expand);
    // Near the top: 40 to 140 of 1080 reference pixels down from the top edge.
    Button* top = UiFactory::CreateButton("Top", canvas->gameObject(), "Top", {0.5f, 1.0f}, {0.0f, -40.0f},
                                          {300.0f, 100.0f});
    int clicks = 0;
    top->onClick.Add([&] { ++clicks; });
    Play(
        "{\"at\": 0, \"tap\": [0.5, 0.92]}\n"  // the same spot seen from the bottom: nothing there
        "{\"at\": 0.5, \"tap\": [0.5, 0.08]}\n"
        "{\"at\": 1, \"tap\": [0.9, 0.08]}");  // beside it
    StepSeconds(0.25f);
    EXPECT_EQ(clicks, 0);
    // The finger was lifted.
    for (int i = 0; i < Input::touchCount(); ++i) EXPECT_EQ(Input::GetTouch(i).phase, TouchPhase::Ended);
    StepSeconds(0.5f);
    EXPECT_EQ(clicks, 1);
    StepSeconds(0.5f);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScriptedInputTest, AnAimLineRunsItsHandlerEachFrameUntilTheNextAimLine) {
    std::vector<double> first, second;
    const auto frameStart = [] { return Time::unscaledTime() - Time::unscaledDeltaTime(); };
    ScriptedInput::SetAimHandler("first", [&] { first.push_back(frameStart()); });
    ScriptedInput::SetAimHandler("second", [&] { second.push_back(frameStart()); });
    LogCapture log;
    Play(
        "{\"at\": 0.5, \"aim\": \"first\"}\n"
        "{\"at\": 1.0, \"aim\": \"second\"}\n"
        "{\"at\": 1.5, \"aim\": \"none\"}\n"
        "{\"at\": 2.0, \"aim\": \"missing\"}");
    StepSeconds(1.25f);
    EXPECT_EQ(ScriptedInput::Aim(), "second");
    StepSeconds(1.25f);
    ScriptedInput::SetAimHandler("first", {});
    ScriptedInput::SetAimHandler("second", {});

    // 30 frames each, from the frame its line came due.
    ASSERT_EQ(first.size(), 30u);
    EXPECT_NEAR(first.front(), 0.5, 1e-4);
    ASSERT_EQ(second.size(), 30u);
    EXPECT_NEAR(second.front(), 1.0, 1e-4);
    EXPECT_NEAR(second.back(), 1.5 - 1.0 / 60.0, 1e-4);
    // A name nobody registered aims nothing and says so once.
    EXPECT_EQ(ScriptedInput::Aim(), "missing");
    EXPECT_EQ(log.Count("line 4: no aim handler named \"missing\""), 1);
}

TEST_F(ScriptedInputTest, TheStartPoseAndThePlayEndWithTheirRuntime) {
    Play("{\"start\": [3, -4], \"yaw\": 180}\n{\"at\": 0, \"hold\": \"Jump\"}");
    ASSERT_TRUE(ScriptedInput::StartPose());
    EXPECT_FLOAT_EQ(ScriptedInput::StartPose()->z, -4.0f);
    Step();
    EXPECT_TRUE(ScriptedInput::GetButton("Jump"));

    runtime.reset();
    runtime = std::make_unique<Runtime>();
    EXPECT_FALSE(ScriptedInput::playing());
    EXPECT_FALSE(ScriptedInput::StartPose());
    EXPECT_FALSE(CombinedInput::GetButton("Jump"));
}

}  // namespace
}  // namespace engine
