// The input record: the move stick's smoothing, the record's defaults while not valid, input groups,
// preset switching and the mouse fallback of the rotate input.
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "camera/input/input_filter.h"
#include "camera/input/input_manager.h"
#include "camera/input/position_filter.h"
#include "camera/input/third_person_input.h"
#include "engine/core/log.h"
#include "engine/input/cursor_locking.h"
#include "engine/input/virtual_input.h"
#include "support/headless_world.h"
#include "support/virtual_controls.h"

namespace vc {
namespace {

// With 10 slots nine samples count, the newest at weight 1 and each older one at 0.6 times the
// next, divided by the sum of the nine weights, about 2.475. One sample of 1 gives 1 / 2.475 =
// 0.404, two give 1.6 / 2.475 = 0.647, and the ninth reaches 1.
TEST(InputFilter, MoveStickRampsUpAndDownOverNineFrames) {
    InputFilter filter(10, 0.6f);
    const float rise[] = {0.404f, 0.647f, 0.792f, 0.879f, 0.932f, 0.963f, 0.982f, 0.993f, 1.0f};
    for (float expected : rise) {
        filter.AddSample(Vector2{0.0f, 1.0f});
        EXPECT_NEAR(filter.GetValue().y, expected, 0.001f);
        EXPECT_EQ(filter.GetValue().x, 0.0f);
    }
    // Mirror image of the rise: the first zero takes over the newest weight, so 1 - 0.404 = 0.596
    // is left, and the ninth zero pushes the last full sample out.
    const float fall[] = {0.596f, 0.353f, 0.208f, 0.121f, 0.068f, 0.037f, 0.018f, 0.007f, 0.0f};
    for (float expected : fall) {
        filter.AddSample(Vector2::zero());
        EXPECT_NEAR(filter.GetValue().y, expected, 0.001f);
    }
}

TEST(InputFilter, CoefficientOneIsAPlainAverageOfTheNewestNineSamples) {
    InputFilter filter(10, 1.0f);
    // Ten samples fill every slot, so sample 1 must drop out of the result: (2 + ... + 10) / 9 =
    // 54 / 9 = 6, where counting all ten would give 5.5.
    for (int i = 1; i <= 10; ++i) filter.AddSample(Vector2{static_cast<float>(i), 0.0f});
    // Samples 2..10 count; the oldest kept slot only carries history.
    EXPECT_FLOAT_EQ(filter.GetValue().x, 6.0f);
}

TEST(InputFilter, TooFewSamplesAreRaisedToTwoWithALoggedError) {
    engine::LogCapture capture;
    InputFilter filter(1, 0.6f);
    EXPECT_EQ(filter.numSamples, 2);
    filter.AddSample(Vector2{0.5f, 0.0f});
    // With two slots only the newest sample carries weight, so the value is the input itself,
    // unsmoothed.
    EXPECT_FLOAT_EQ(filter.GetValue().x, 0.5f);
    EXPECT_TRUE(capture.Contains("numSamples"));
}

// Reset is compared exactly, not within a tolerance: averaging copies of the position could
// already be off by a rounding error. The sample after it is one of nine equal weights, so an
// offset of 9 moves the value by 9 / 9 = 1.
TEST(PositionFilter, ResetGivesThePositionExactlyThenAverages) {
    PositionFilter filter(10, 1.0f);
    const Vector3 p{12.3f, -4.56f, 789.01f};
    filter.Reset(p);
    EXPECT_EQ(filter.GetValue().x, p.x);
    EXPECT_EQ(filter.GetValue().y, p.y);
    EXPECT_EQ(filter.GetValue().z, p.z);
    filter.AddSample(p + Vector3{9.0f, 0.0f, 0.0f});
    EXPECT_NEAR(filter.GetValue().x, p.x + 1.0f, 1e-3f);
}

// A manager with the third-person preset, fed through the on-screen controls' virtual input.
class InputRecord : public HeadlessWorld, protected VirtualControls {
protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        host = GameObject::Create("CameraInput");
        preset = host->AddComponent<ThirdPersonInput>();
        manager = host->AddComponent<InputManager>();
    }
    // The cursor lock is set through a static call and does not go away with the host object, so
    // it is released here; otherwise a test that locks the cursor could change how the next one
    // reads the mouse.
    void TearDown() override {
        VirtualControls::Clear();
        CursorLocking::SetLocked(false);
        HeadlessWorld::TearDown();
    }

    GameObject* host = nullptr;
    ThirdPersonInput* preset = nullptr;
    InputManager* manager = nullptr;
};

TEST_F(InputRecord, StartsWithEveryRecordEnabledInvalidAndTyped) {
    EXPECT_EQ(InputManager::Instance(), manager);
    for (std::size_t i = 0; i < kInputTypeCount; ++i) {
        const Input& record = manager->GetInput(static_cast<InputType>(i));
        EXPECT_EQ(static_cast<std::size_t>(record.Type), i);
        EXPECT_TRUE(record.Enabled);
        EXPECT_FALSE(record.Valid);
        EXPECT_TRUE(std::holds_alternative<std::monostate>(record.Value));
    }
    // Enabled but not yet valid, a record hands back the caller's default, whatever its type.
    EXPECT_TRUE(manager->GetInput(InputType::Jump, true));
    EXPECT_EQ(manager->GetInput(InputType::Move, Vector2{2.0f, 3.0f}).x, 2.0f);
}

TEST_F(InputRecord, RefreshWritesHeldButtonsAndLeavesUnreadKindsInvalid) {
    Press("Jump");
    Press("Bubblethrow");
    manager->GameUpdate();
    EXPECT_TRUE(manager->GetInput(InputType::Jump, false));
    EXPECT_TRUE(manager->GetInput(InputType::Bubblethrow, false));
    // The default passed is the opposite of the expected value, here and for the pressed buttons
    // above, so the result can only come from a written record. An unpressed button is a valid
    // false, unlike the kinds below, which stay invalid.
    EXPECT_FALSE(manager->GetInput(InputType::Sprint, true));
    for (InputType unread : {InputType::Pan, InputType::Zoom, InputType::Die, InputType::WaypointPos,
                             InputType::MeleeArm, InputType::MeleeFoot, InputType::InputLast}) {
        EXPECT_FALSE(manager->GetInput(unread).Valid) << static_cast<int>(unread);
    }
    // Held, not only on the frame of the press.
    Step();
    manager->GameUpdate();
    EXPECT_TRUE(manager->GetInput(InputType::Jump, false));
}

TEST_F(InputRecord, MoveIsTheFilteredStick) {
    SetAxis("Vertical", 1.0f);
    manager->GameUpdate();
    EXPECT_NEAR(manager->GetInput(InputType::Move, Vector2::zero()).y, 0.404f, 0.001f);
    manager->GameUpdate();
    EXPECT_NEAR(manager->GetInput(InputType::Move, Vector2::zero()).y, 0.647f, 0.001f);
}

TEST_F(InputRecord, DisabledGroupReadsDefaultsWhileHeldAndTheStickHistoryRunsOn) {
    Press("Fire");
    Press("Aim");
    SetAxis("Vertical", 1.0f);
    manager->EnableInputGroup(InputGroup::Character, false);
    manager->EnableInputGroup(InputGroup::CameraMove, false);
    manager->GameUpdate();
    manager->GameUpdate();
    EXPECT_FALSE(manager->GetInput(InputType::Fire, false));
    EXPECT_FALSE(manager->GetInput(InputType::Aim, false));
    EXPECT_EQ(manager->GetInput(InputType::Move, Vector2{-1.0f, -1.0f}).y, -1.0f);

    manager->EnableInputGroup(InputGroup::All, true);
    EXPECT_FALSE(manager->GetInput(InputType::Fire, false));  // only at the next refresh
    manager->GameUpdate();
    EXPECT_TRUE(manager->GetInput(InputType::Fire, false));
    EXPECT_TRUE(manager->GetInput(InputType::Aim, false));
    // Third sample of the running filter, not the first.
    EXPECT_NEAR(manager->GetInput(InputType::Move, Vector2::zero()).y, 0.792f, 0.001f);
}

TEST_F(InputRecord, GroupsCoverTheirRanges) {
    struct Case {
        InputGroup group;
        int first;
        int last;  // inclusive; first > last for none
    };
    const Case cases[] = {{InputGroup::CameraMove, 0, 5}, {InputGroup::Character, 6, 23},
                          {InputGroup::All, 0, 23}, {InputGroup::None, 1, 0}};
    for (const Case& c : cases) {
        // Calls add up, since each touches only its own group's records; without enabling
        // everything first, the previous row's disabled range would leak into this one.
        manager->EnableInputGroup(InputGroup::All, true);
        manager->EnableInputGroup(c.group, false);
        for (int i = 0; i < static_cast<int>(kInputTypeCount); ++i) {
            const bool covered = i >= c.first && i <= c.last;
            EXPECT_EQ(manager->GetInput(static_cast<InputType>(i)).Enabled, !covered)
                << "group " << static_cast<int>(c.group) << " record " << i;
        }
    }
}

TEST_F(InputRecord, RotateFallsBackToTheMouseOnlyWhenTheStickRestsAndTheCursorIsLocked) {
    struct Case {
        float stickX;
        bool locked;
        float expectedX;
    };
    // The last row shows that any nonzero stick value wins over the mouse, however small or
    // negative. In the second row the result is a valid zero and not the default 9, so the record
    // is written even when neither source gives input.
    const Case cases[] = {{0.0f, true, 0.25f}, {0.0f, false, 0.0f}, {0.5f, true, 0.5f}, {-1e-3f, true, -1e-3f}};
    SetAxis("Mouse X", 0.25f);
    for (const Case& c : cases) {
        SetAxis("Horizontal_R", c.stickX);
        CursorLocking::SetLocked(c.locked);
        manager->GameUpdate();
        EXPECT_FLOAT_EQ(manager->GetInput(InputType::Rotate, Vector2{9.0f, 9.0f}).x, c.expectedX)
            << "stick " << c.stickX << " locked " << c.locked;
    }
}

// The refresh has to come first: a record that is not valid returns the default without looking at
// the stored type, so nothing would throw.
TEST_F(InputRecord, AskingForTheWrongTypeThrows) {
    manager->GameUpdate();
    EXPECT_THROW(manager->GetInput(InputType::Move, false), std::bad_variant_access);
    EXPECT_THROW(manager->GetInput(InputType::Jump, Vector2::zero()), std::bad_variant_access);
}

// SetInputPreset refuses a preset it cannot provide and leaves the field as it was. Writing the
// field directly does stick, but the refresh then keeps reading through the component already in
// use, so input goes on working.
TEST_F(InputRecord, AnUnavailablePresetKeepsTheThirdPersonOneRunning) {
    manager->SetInputPreset(InputPreset::RPG);
    EXPECT_EQ(manager->InputPreset, InputPreset::ThirdPerson);

    Press("Jump");
    manager->InputPreset = InputPreset::RTS;
    manager->GameUpdate();
    manager->GameUpdate();
    EXPECT_EQ(manager->InputPreset, InputPreset::RTS);
    EXPECT_EQ(manager->currInput.get(), preset);
    EXPECT_TRUE(manager->GetInput(InputType::Jump, false));
}

// The fixture's own host still carries a preset, so this also shows that a manager does not borrow
// one from another object.
TEST_F(InputRecord, WithoutAPresetEveryReaderGetsItsDefault) {
    GameObject* bare = GameObject::Create("Bare");
    InputManager* lone = bare->AddComponent<InputManager>();
    Press("Jump");
    lone->GameUpdate();
    EXPECT_FALSE(lone->GetInput(InputType::Jump, false));
    EXPECT_EQ(lone->currInput.get(), nullptr);
}

}  // namespace
}  // namespace vc

namespace vc {
namespace {

// Separate from InputRecord because that fixture's SetUp already adds a manager, and then Instance
// would have nothing to create.
class InputManagerLookup : public HeadlessWorld {};

TEST_F(InputManagerLookup, MadeOnCameraInputWhenTheSceneHasNone) {
    InputManager* made = InputManager::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->gameObject()->name(), "CameraInput");
    ASSERT_NE(made->transform().parent(), nullptr);
    EXPECT_EQ(made->transform().parent()->gameObject()->name(), "GameCamera");
    // A second call must find the manager just made and not build another.
    EXPECT_EQ(InputManager::Instance(), made);
    // No preset on a made host: the refresh leaves every record invalid.
    made->GameUpdate();
    EXPECT_FALSE(made->GetInput(InputType::Jump).Valid);
}

}  // namespace
}  // namespace vc
