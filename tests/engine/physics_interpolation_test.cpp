// Interpolated bodies: at 60 frames a second over 50 Hz physics the drawn pose moves evenly, the
// fixed steps see the true pose, a teleport jumps without a smear; off by default.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/physics/physics.h"
#include "engine/prelude.h"
#include "support/headless_world.h"

using namespace engine;

namespace {

constexpr float kSpeed = 3.0f;

// What the frame's Update and the fixed steps read from the body's transform.
struct Reader : GameBehaviour {
    void FixedUpdate() override { fixedReads.push_back(transform().position().x); }
    void Update() override { frameReads.push_back(transform().position().x); }
    std::vector<float> fixedReads;
    std::vector<float> frameReads;
};

class PhysicsInterpolation : public HeadlessWorld {
protected:
    // A weightless box gliding along +X.
    Rigidbody* Glider(RigidbodyInterpolation mode) {
        GameObject* g = GameObject::Create("glider");
        g->AddComponent<BoxCollider>();
        auto* rb = g->AddComponent<Rigidbody>();
        rb->SetUseGravity(false);
        rb->SetAngularDrag(0.0f);
        if (mode == RigidbodyInterpolation::Interpolate) rb->SetInterpolation(mode);
        reader = g->AddComponent<Reader>();
        Step();
        rb->SetVelocity({kSpeed, 0, 0});
        return rb;
    }
    std::vector<float> FrameMoves() const {
        std::vector<float> moves;
        const auto& r = reader->frameReads;
        for (std::size_t i = 1; i < r.size(); ++i) moves.push_back(r[i] - r[i - 1]);
        return moves;
    }
    Reader* reader = nullptr;
};

TEST_F(PhysicsInterpolation, OffByDefaultTheDrawnPoseJumpsWithTheSteps) {
    Rigidbody* rb = Glider(RigidbodyInterpolation::None);
    EXPECT_EQ(rb->interpolation(), RigidbodyInterpolation::None);
    Step(30);
    const std::vector<float> moves = FrameMoves();
    EXPECT_NEAR(*std::min_element(moves.begin(), moves.end()), 0.0f, 1e-5f) << "frames without a step";
    EXPECT_NEAR(*std::max_element(moves.begin(), moves.end()), kSpeed * 0.02f, 1e-4f);
}

TEST_F(PhysicsInterpolation, TheDrawnPoseMovesEvenlyBetweenSteps) {
    Glider(RigidbodyInterpolation::Interpolate);
    Step(30);
    const std::vector<float> moves = FrameMoves();
    // The first frames still carry the start from rest.
    for (std::size_t i = 3; i < moves.size(); ++i)
        EXPECT_NEAR(moves[i], kSpeed / 60.0f, 1e-3f) << "frame " << i;
}

TEST_F(PhysicsInterpolation, FixedStepsReadTheTruePose) {
    Rigidbody* rb = Glider(RigidbodyInterpolation::Interpolate);
    Step(30);
    const auto& fixed = reader->fixedReads;
    ASSERT_GT(fixed.size(), 10u);
    for (std::size_t i = fixed.size() - 8; i < fixed.size(); ++i)
        EXPECT_NEAR(fixed[i] - fixed[i - 1], kSpeed * 0.02f, 1e-4f) << "fixed step " << i;
    // The drawn pose trails the physics pose by less than a step; the body reports the physics one.
    const float drawn = rb->transform().position().x;
    EXPECT_LE(drawn, rb->position().x + 1e-5f);
    EXPECT_GT(drawn, rb->position().x - kSpeed * 0.02f - 1e-5f);
}

// Moved far in Update: the next frames show the new place, nothing on the way there.
TEST_F(PhysicsInterpolation, ATeleportDoesNotSmear) {
    Rigidbody* rb = Glider(RigidbodyInterpolation::Interpolate);
    Step(10);
    rb->transform().SetPosition({100, 0, 0});
    const std::size_t from = reader->frameReads.size();
    Step(10);
    for (std::size_t i = from; i < reader->frameReads.size(); ++i) {
        EXPECT_GE(reader->frameReads[i], 100.0f) << "frame " << i - from << " after the teleport";
        EXPECT_LT(reader->frameReads[i], 100.0f + kSpeed * 0.2f);
    }
    EXPECT_GE(rb->position().x, 100.0f) << "the body itself went there";
}

TEST_F(PhysicsInterpolation, SwitchedOffTheTransformKeepsTheTruePose) {
    Rigidbody* rb = Glider(RigidbodyInterpolation::Interpolate);
    Step(7);
    rb->SetInterpolation(RigidbodyInterpolation::None);
    EXPECT_FLOAT_EQ(rb->transform().position().x, rb->position().x);
}

}  // namespace
