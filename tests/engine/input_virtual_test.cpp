// VirtualInput: one writer per axis name, defaults of absent names, one-frame button edges, handles
// that never outlive their registration or their run.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <utility>

#include "engine/core/log.h"
#include "engine/prelude.h"
#include "engine/input/virtual_input.h"
#include "support/headless_world.h"

using engine::LogCapture;
using engine::VirtualAxis;
using engine::VirtualInput;

namespace {

// Counts the frames in which its phase saw "Kick" go down; optionally presses "Kick" itself.
struct KickReader : engine::GameBehaviour {
    void Update() override {
        if (pressInUpdate) VirtualInput::PressButton("Kick");
        if (VirtualInput::GetButtonDown("Kick")) ++downInUpdate;
    }
    void LateUpdate() override {
        if (VirtualInput::GetButtonDown("Kick")) ++downInLateUpdate;
    }
    bool pressInUpdate = false;
    int downInUpdate = 0;
    int downInLateUpdate = 0;
};

}  // namespace

class InputVirtual : public HeadlessWorld {};

TEST_F(InputVirtual, SecondWriterOfANameIsRefusedUntilTheFirstIsRemoved) {
    LogCapture log;
    VirtualAxis first = VirtualInput::RegisterVirtualAxis("Horizontal");
    VirtualAxis second = VirtualInput::RegisterVirtualAxis("Horizontal");
    EXPECT_TRUE(first.IsOwner());
    EXPECT_FALSE(second.IsOwner());
    EXPECT_TRUE(second.IsRegistered());
    EXPECT_EQ(log.Count("already a virtual axis named Horizontal"), 1);

    first.Update(0.25f);
    second.Update(-1.0f);  // lost
    EXPECT_FLOAT_EQ(VirtualInput::GetAxis("Horizontal"), 0.25f);

    first.Remove();
    EXPECT_FALSE(first.IsRegistered());
    // The waiting registration takes the name over, from rest.
    EXPECT_TRUE(second.IsOwner());
    EXPECT_FLOAT_EQ(VirtualInput::GetAxis("Horizontal"), 0.0f);
    second.Update(-0.5f);
    EXPECT_FLOAT_EQ(VirtualInput::GetAxis("Horizontal"), -0.5f);

    // Other names are independent.
    VirtualAxis vertical = VirtualInput::RegisterVirtualAxis("Vertical");
    EXPECT_TRUE(vertical.IsOwner());
    EXPECT_EQ(log.Count("already a virtual axis"), 1);
}

TEST_F(InputVirtual, AbsentAxesAndButtonsReadTheirDefaults) {
    EXPECT_EQ(VirtualInput::GetAxis("Horizontal_R"), 0.0f);
    EXPECT_FALSE(VirtualInput::AxisExists("Horizontal_R"));
    EXPECT_FALSE(VirtualInput::GetButton("Jump"));
    EXPECT_FALSE(VirtualInput::GetButtonDown("Jump"));
    EXPECT_FALSE(VirtualInput::GetButtonUp("Jump"));
    // Releasing a button nobody pressed creates nothing and reports no release.
    VirtualInput::ReleaseButton("Jump");
    EXPECT_FALSE(VirtualInput::ButtonExists("Jump"));
    EXPECT_FALSE(VirtualInput::GetButtonUp("Jump"));

    VirtualAxis axis = VirtualInput::RegisterVirtualAxis("Radio");
    axis.Update(1.0f);
    axis.Remove();
    EXPECT_EQ(VirtualInput::GetAxis("Radio"), 0.0f);
    axis.Update(1.0f);  // a removed handle writes nothing
    EXPECT_EQ(VirtualInput::GetAxis("Radio"), 0.0f);
}

TEST_F(InputVirtual, DownAndUpLastExactlyTheFrameOfTheChange) {
    VirtualInput::PressButton("SuperKick");
    EXPECT_TRUE(VirtualInput::GetButton("SuperKick"));
    EXPECT_TRUE(VirtualInput::GetButtonDown("SuperKick"));
    EXPECT_FALSE(VirtualInput::GetButtonUp("SuperKick"));
    VirtualInput::PressButton("SuperKick");  // pressing a held button is no new press
    Step();
    EXPECT_TRUE(VirtualInput::GetButton("SuperKick"));
    EXPECT_FALSE(VirtualInput::GetButtonDown("SuperKick"));
    Step(3);
    EXPECT_FALSE(VirtualInput::GetButtonDown("SuperKick"));

    VirtualInput::ReleaseButton("SuperKick");
    EXPECT_FALSE(VirtualInput::GetButton("SuperKick"));
    EXPECT_TRUE(VirtualInput::GetButtonUp("SuperKick"));
    Step();
    EXPECT_FALSE(VirtualInput::GetButtonUp("SuperKick"));

    // A press and release inside one frame still shows both edges in that frame.
    VirtualInput::PressButton("Jump");
    VirtualInput::ReleaseButton("Jump");
    EXPECT_TRUE(VirtualInput::GetButtonDown("Jump"));
    EXPECT_TRUE(VirtualInput::GetButtonUp("Jump"));
    EXPECT_FALSE(VirtualInput::GetButton("Jump"));
    Step();
    EXPECT_FALSE(VirtualInput::GetButtonDown("Jump"));
    EXPECT_FALSE(VirtualInput::GetButtonUp("Jump"));
}

TEST_F(InputVirtual, CopiedHandlesAreEmptyAndDestroyedHandlesRemoveTheirAxis) {
    {
        VirtualAxis axis = VirtualInput::RegisterVirtualAxis("Lean");
        const VirtualAxis copy = axis;  // as a cloned control would hold it
        EXPECT_FALSE(copy.IsRegistered());
        copy.Update(1.0f);
        EXPECT_EQ(VirtualInput::GetAxis("Lean"), 0.0f);

        VirtualAxis moved = std::move(axis);
        EXPECT_FALSE(axis.IsRegistered());
        moved.Update(0.75f);
        EXPECT_FLOAT_EQ(VirtualInput::GetAxis("Lean"), 0.75f);
    }
    EXPECT_FALSE(VirtualInput::AxisExists("Lean"));
}

TEST_F(InputVirtual, NonFiniteWritesReadAsRest) {
    VirtualAxis axis = VirtualInput::RegisterVirtualAxis("Vertical");
    axis.Update(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(VirtualInput::GetAxis("Vertical"), 0.0f);
    axis.Update(std::numeric_limits<float>::infinity());
    EXPECT_EQ(VirtualInput::GetAxis("Vertical"), 0.0f);
}

TEST_F(InputVirtual, ANewRunStartsWithNothingRegisteredOrHeld) {
    VirtualAxis stale = VirtualInput::RegisterVirtualAxis("Horizontal");
    stale.Update(1.0f);
    VirtualInput::PressButton("Fire");

    runtime.reset();
    runtime = std::make_unique<engine::Runtime>();
    LogCapture log;
    EXPECT_FALSE(VirtualInput::AxisExists("Horizontal"));
    EXPECT_FALSE(VirtualInput::GetButton("Fire"));
    EXPECT_FALSE(VirtualInput::GetButtonDown("Fire"));  // frame numbers restart with the new run
    EXPECT_FALSE(stale.IsRegistered());

    VirtualAxis fresh = VirtualInput::RegisterVirtualAxis("Horizontal");
    EXPECT_TRUE(fresh.IsOwner());
    stale.Update(-1.0f);
    stale.Remove();  // must not remove the new run's axis
    EXPECT_TRUE(fresh.IsOwner());
    EXPECT_EQ(VirtualInput::GetAxis("Horizontal"), 0.0f);
    EXPECT_FALSE(log.Contains("already a virtual axis"));
}

TEST_F(InputVirtual, EveryReaderOfAFrameSeesAPressMadeBeforeItOnce) {
    auto* reader = engine::GameObject::Create("reader")->AddComponent<KickReader>();
    Step(3);
    VirtualInput::PressButton("Kick");  // between frames: it belongs to the next one
    Step(4);
    EXPECT_EQ(reader->downInUpdate, 1);
    EXPECT_EQ(reader->downInLateUpdate, 1);

    // Pressed during a frame's Update: the later phase of that frame sees it, no later frame does.
    VirtualInput::ReleaseButton("Kick");
    Step();
    reader->downInUpdate = reader->downInLateUpdate = 0;
    reader->pressInUpdate = true;
    Step();
    reader->pressInUpdate = false;
    Step(3);
    EXPECT_EQ(reader->downInUpdate, 1);
    EXPECT_EQ(reader->downInLateUpdate, 1);
}
