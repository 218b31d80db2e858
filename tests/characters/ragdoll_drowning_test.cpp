// A drowned ragdoll floats: pushed up toward the water surface it settles where that push carries
// the body's weight, instead of sinking to the bottom, and the push keeps it from drifting away. A
// knocked-down NPC that lands in water drowns at once and floats until the player loses sight of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "characters/player_manager.h"
#include "characters/ragdolls/ragdoll_drowning.h"
#include "content/humanoid/humanoid_rig.h"
#include "content/physics_layers.h"
#include "content/ragdoll/humanoid_ragdoll.h"
#include "engine/physics/physics.h"
#include "ragdoll_world.h"
#include "support/headless_world.h"

namespace vc {
namespace {

constexpr float kSurface = 0.0f;
constexpr float kBottom = -6.0f;
constexpr float kRagdollMass = 75.0f;
constexpr float kGravity = 9.81f;

struct DrownCase {
    const char* name;
    bool floats;
    Vector3 push;  // the velocity the body falls into the water with
};

void PrintTo(const DrownCase& c, std::ostream* os) {
    *os << c.name;
}

class RagdollInWater : public HeadlessWorld, public ::testing::WithParamInterface<DrownCase> {
protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        RegisterPhysicsLayers();
        GameObject* sea = GameObject::Create("sea");
        sea->set_layer(Layers::Water);
        sea->transform().SetPosition({0, (kSurface + kBottom) / 2.0f, 0});
        auto* water = sea->AddComponent<BoxCollider>();
        water->SetSize({100, kSurface - kBottom, 100});
        water->SetIsTrigger(true);
        GameObject* bottom = GameObject::Create("bottom");
        bottom->transform().SetPosition({0, kBottom - 0.5f, 0});
        bottom->AddComponent<BoxCollider>()->SetSize({100, 1, 100});

        model = humanoid::BuildHumanoid(*GameObject::Create("human"));
        ragdoll = BuildHumanoidRagdoll(*model);
        // Waist-deep: the hips start at the surface.
        ragdoll->transform().SetPosition({0, kSurface - RagdollHips(*ragdoll)->localPosition().y, 0});
    }

    GameObject* model = nullptr;
    GameObject* ragdoll = nullptr;
};

TEST_P(RagdollInWater, FloatsAtTheDepthItsWeightGivesInsteadOfSinking) {
    const DrownCase& c = GetParam();
    PoseRagdollLike(*ragdoll, *model, c.push);
    Transform* hips = RagdollHips(*ragdoll);
    ASSERT_NE(hips, nullptr);
    const Vector3 start = hips->position();
    if (c.floats) ragdoll->AddComponent<RagdollDrowning>()->Init(hips, kSurface);
    StepSeconds(5.0f);
    // The push up balances the whole body's weight this far below the surface; the body bobs about it.
    const float depth = kRagdollMass * kGravity / RagdollDrowning::FloatingForсe;
    float sum = 0.0f, lowest = kSurface, highest = kBottom;
    const int frames = 5 * 60;
    for (int i = 0; i < frames; ++i) {
        Step();
        const float y = hips->position().y;
        sum += y;
        lowest = std::min(lowest, y);
        highest = std::max(highest, y);
    }
    if (!c.floats) {
        EXPECT_LT(highest, kBottom + 0.5f) << "lies on the bottom";
        return;
    }
    EXPECT_NEAR(sum / frames, kSurface - depth, 0.1f);
    EXPECT_GT(lowest, kSurface - depth - 0.4f);
    EXPECT_LT(highest, kSurface);
    const Vector3 end = hips->position();
    EXPECT_LT(Vector3::Distance({start.x, 0, start.z}, {end.x, 0, end.z}), 3.0f)
        << "the drift is held to " << RagdollDrowning::ClampVelocity << " m/s";
}

INSTANTIATE_TEST_SUITE_P(Bodies, RagdollInWater,
                         ::testing::Values(DrownCase{"WithoutTheFloatItSinks", false, {0, -3, 0}},
                                           DrownCase{"FallingInItFloats", true, {0, -3, 0}},
                                           DrownCase{"ThrownInItStopsDrifting", true, {6, -3, 4}}),
                         [](const auto& info) { return std::string(info.param.name); });

class NpcRagdollInWater : public RagdollWorld {
protected:
    void SetUp() override {
        RagdollWorld::SetUp();
        // A water volume's object stands at its surface, as the city's does.
        GameObject* sea = GameObject::Create("sea");
        sea->set_layer(Layers::Water);
        sea->transform().SetPosition({0, kSurface, 0});
        auto* water = sea->AddComponent<BoxCollider>();
        water->SetSize({100, kSurface - kBottom, 100});
        water->SetCenter({0, (kBottom - kSurface) / 2.0f, 0});
        water->SetIsTrigger(true);
        Ground(kBottom, Layers::Default);
        GameObject* watcher = GameObject::Create("player");
        watcher->transform().SetPosition({0, 1, -15});
        player = watcher->AddComponent<HitEntity>();
        GameObject::Create("PlayerManager")->AddComponent<PlayerManager>()->SetPlayer(player);
    }
    HitEntity* player = nullptr;
};

TEST_F(NpcRagdollInWater, DrownsFloatsAndGoesBackOnceOutOfSight) {
    // Knocked down waist-deep into the sea.
    model->transform().SetPosition({0, kSurface - RagdollHips(*model)->localPosition().y, 0});
    RagdollWakeUper* w = KnockDown(RagdollOf::Npc, {0, -3, 0});
    Transform* hips = RagdollHips(*ragdoll);
    StepSeconds(0.5f);
    EXPECT_TRUE(character->Dead) << "drowned at once";
    EXPECT_EQ(character->LastDamageType, DamageType::Water);
    EXPECT_EQ(w->MainObject(), nullptr);
    ASSERT_NE(hips->GetComponent<RagdollDrowning>(), nullptr);
    StepSeconds(5.0f);
    EXPECT_EQ(RagdollsInUse(), 1) << "the body floats while the player sees it";
    EXPECT_GT(hips->position().y, kSurface - 1.5f);
    EXPECT_LT(hips->position().y, kSurface);

    GameObject* wall = GameObject::Create("wall");
    wall->transform().SetPosition({0, 0, -7});
    wall->AddComponent<BoxCollider>()->SetSize({20, 10, 1});
    StepSeconds(0.1f);
    EXPECT_EQ(RagdollsInUse(), 0) << "out of sight the whole body goes back";
    EXPECT_EQ(hips->GetComponent<RagdollDrowning>(), nullptr) << "and floats no more";
}

}  // namespace
}  // namespace vc
