// The NPCs' animation sets on the humanoid rig: which state the quiet and riding controllers' flags
// reach, and how fast each moves the root (a walk at 1.4 m/s, faster with "Speed", none in place,
// riding or standing).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/humanoid/humanoid_rig.h"
#include "content/humanoid/npc_controller.h"
#include "support/headless_world.h"

namespace vc {
namespace {

struct SetCase {
    const char* name;
    bool ride;  // the ride set, else the walk set
    bool walk, bicycle, inPlace;
    float speed;
    const char* state;
    float rootSpeed;  // m/s forward
};

const SetCase kCases[] = {
    {"standing", false, false, false, false, 1.0f, "Idle", 0.0f},
    {"walking", false, true, false, false, 1.0f, "Walk", 1.4f},
    {"running", false, true, false, false, 2.5f, "Walk", 3.5f},
    {"running in place", false, true, false, true, 2.5f, "Walk", 0.0f},
    {"on a board", true, false, false, false, 1.0f, "Ride", 0.0f},
    {"on a bicycle", true, false, true, false, 1.0f, "BiCycle", 0.0f},
    {"off the board", true, true, false, false, 1.0f, "Walk", 1.4f},
};

class NpcAnimationSets : public HeadlessWorld {};

TEST_F(NpcAnimationSets, FlagsReachTheirStateAndMoveTheRootAtItsSpeed) {
    for (const SetCase& c : kCases) {
        SCOPED_TRACE(c.name);
        GameObject* body = GameObject::Create("Npc");
        humanoid::BuildHumanoid(*body);
        body->transform().SetRotation(Quaternion::Euler(0.0f, 90.0f, 0.0f));  // facing +x
        auto* animator = body->AddComponent<Animator>();
        animator->SetAvatar(humanoid::HumanoidAvatar());
        animator->SetController(c.ride ? humanoid::NpcRideController() : humanoid::NpcWalkController());
        animator->SetBool("Walk", c.walk);
        animator->SetBool("BiCycle", c.bicycle);
        animator->SetBool("InPlace", c.inPlace);
        animator->SetFloat("Speed", c.speed);
        for (int i = 0; i < 40; ++i) animator->Evaluate(1.0f / 60.0f);
        EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName(c.state));
        EXPECT_FALSE(animator->IsInTransition(0));
        EXPECT_NEAR(animator->velocity().x, c.rootSpeed, 1e-3f);
        EXPECT_NEAR(animator->velocity().z, 0.0f, 1e-3f);
        Object::DestroyImmediate(body);
    }
}

}  // namespace
}  // namespace vc
