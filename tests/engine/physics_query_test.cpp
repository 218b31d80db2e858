// Physics queries: layer masks, triggers, buffers, sweeps and overlaps, layers changed at run time
// and the collision matrix.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/physics/physics.h"
#include "engine/prelude.h"
#include "support/headless_world.h"

using namespace engine;

namespace {

// Places unit boxes along +Z, sends rays, sweeps and overlap volumes at them and compares the hits
// with distances worked out by hand. Wall() centres its box on z, so the face towards the origin
// lies at z - 0.5, and most expected distances follow from that. Other tests change colliders,
// layers or the collision matrix between queries to see when the change takes effect. The tests
// about colliding layers drop bodies on a floor and check the height at which they come to rest.
class PhysicsQuery : public HeadlessWorld {
protected:
    // A unit box at z on the given layer.
    BoxCollider* Wall(const char* name, float z, int layer = 0, bool trigger = false) {
        GameObject* g = GameObject::Create(name);
        g->set_layer(layer);
        g->transform().SetPosition({0, 0, z});
        auto* box = g->AddComponent<BoxCollider>();
        box->SetIsTrigger(trigger);
        return box;
    }
};

TEST_F(PhysicsQuery, RaycastReportsTheNearestHit) {
    // The far wall is created first, so the order of creation cannot produce the right answer by
    // chance.
    Wall("far", 10);
    Wall("near", 5);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::forward(), hit));
    EXPECT_EQ(hit.collider->gameObject()->name(), "near");
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.point.z, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
    // The wall has a collider but no Rigidbody, so the hit carries none.
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_EQ(hit.transform, &hit.collider->transform());
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, Vector3::forward(), 4.0f)) << "beyond maxDistance";
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, Vector3::zero(), hit)) << "no direction, no hit";
}

TEST_F(PhysicsQuery, RaysMeetTurnedAndScaledShapesExactly) {
    BoxCollider* turned = Wall("turned", 5);
    turned->transform().SetEulerAngles({0, 45, 0});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::forward(), hit));
    // Turned by 45 degrees, the box points an edge at the ray. Half its diagonal is sqrt(0.5),
    // about 0.707, so the hit comes at 4.293 instead of 4.5.
    EXPECT_NEAR(hit.distance, 5.0f - std::sqrt(0.5f), 1e-3f) << "meets the corner edge";
    EXPECT_FALSE(Physics::Raycast({0, 0, 5}, Vector3::forward(), hit)) << "a ray from inside does not hit";

    GameObject* ball = GameObject::Create("ball");
    ball->transform().SetPosition({10, 0, 0});
    ball->transform().SetLocalScale({2, 2, 2});
    ball->AddComponent<SphereCollider>()->SetCenter({0, 1, 0});
    ASSERT_TRUE(Physics::Raycast({10, 2, -10}, Vector3::forward(), hit));
    // Scale 2 moves the local centre (0, 1, 0) to a world height of 2 and makes the radius 1. The
    // ray starts 10 m from the centre and so travels 9.
    EXPECT_NEAR(hit.distance, 9.0f, 1e-3f) << "centre and radius scale with the object";
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
    EXPECT_EQ(hit.collider->gameObject(), ball);

    GameObject* pipe = GameObject::Create("pipe");
    pipe->transform().SetPosition({0, 0, -20});
    auto* capsule = pipe->AddComponent<CapsuleCollider>();
    capsule->SetRadius(0.5f);
    capsule->SetHeight(4.0f);
    // Direction 0 lays the capsule along X. Its height of 4 includes the caps, so it ends at x =
    // 2, which is 3 m from a ray starting at x = 5.
    capsule->SetDirection(0);
    ASSERT_TRUE(Physics::Raycast({5, 0, -20}, Vector3::left(), hit));
    EXPECT_NEAR(hit.distance, 3.0f, 1e-3f) << "the caps end 2 m out along X";
    capsule->SetDirection(1);
    ASSERT_TRUE(Physics::Raycast({5, 0, -20}, Vector3::left(), hit));
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f) << "standing up it is only its radius wide";
    LogCapture log;
    capsule->SetDirection(3);
    // A direction outside 0 to 2 is logged and dropped, and the last valid value stays.
    EXPECT_EQ(capsule->direction(), 1);
    EXPECT_TRUE(log.Contains("direction must be 0, 1 or 2"));
}

TEST_F(PhysicsQuery, LayerMasksFilterEveryQuery) {
    Wall("default", 5, 0);
    Wall("eight", 10, 8);
    // A mask has one bit per layer, so 1 << 8 admits layer 8 and nothing else.
    const int onlyEight = 1 << 8;
    RaycastHit hit;
    // The ray passes through the nearer wall, because filtered layers do not block what lies
    // behind them.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::forward(), hit, Physics::kInfinity, onlyEight));
    EXPECT_EQ(hit.collider->gameObject()->name(), "eight");
    EXPECT_TRUE(Physics::SphereCast({0, 0, 0}, 0.2f, Vector3::forward(), hit, 100.0f, onlyEight));
    EXPECT_EQ(hit.collider->gameObject()->name(), "eight");
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 5}, 1.0f, onlyEight).size(), 0u);
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 5}, 1.0f).size(), 1u);
    EXPECT_FALSE(Physics::CheckSphere({0, 0, 10}, 1.0f, 1 << 0));
    EXPECT_TRUE(Physics::CheckSphere({0, 0, 10}, 1.0f, onlyEight));
    EXPECT_FALSE(Physics::Linecast({0, 0, 0}, {0, 0, 20}, 1 << 3));
}

TEST_F(PhysicsQuery, IgnoreRaycastLayerIsLeftOutByDefault) {
    Wall("hidden", 5, 2);
    // With no mask given, layer 2 is skipped; AllLayers has to be passed to see it.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, Vector3::forward()));
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::forward(), Physics::kInfinity, Physics::AllLayers));
}

TEST_F(PhysicsQuery, TriggerInteractionDecidesWhetherTriggersCount) {
    Wall("zone", 5, 0, true);
    Wall("solid", 10);
    struct Case {
        bool global;
        QueryTriggerInteraction q;
        const char* expected;
    };
    // UseGlobal follows the global switch, while Collide and Ignore override it. The last two rows
    // set the switch against the argument to prove that. The trigger stands in front, so whichever
    // name is hit shows if triggers counted.
    const Case cases[] = {
        {true, QueryTriggerInteraction::UseGlobal, "zone"},
        {false, QueryTriggerInteraction::UseGlobal, "solid"},
        {false, QueryTriggerInteraction::Collide, "zone"},
        {true, QueryTriggerInteraction::Ignore, "solid"},
    };
    for (const Case& c : cases) {
        Physics::SetQueriesHitTriggers(c.global);
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::forward(), hit, 100.0f, Physics::AllLayers, c.q));
        EXPECT_EQ(hit.collider->gameObject()->name(), c.expected) << "global " << c.global << " q " << static_cast<int>(c.q);
        // This sphere reaches from z = 4.5 to 5.5 and can touch only the trigger, so it finds one
        // collider or none.
        const auto around = Physics::OverlapSphere({0, 0, 5}, 0.5f, Physics::AllLayers, c.q);
        EXPECT_EQ(around.size(), std::string(c.expected) == "zone" ? 1u : 0u);
    }
}

TEST_F(PhysicsQuery, RaycastAllAndNonAllocComeNearestFirst) {
    // Created from the farthest to the nearest, at z = 12, 9, 6 and 3, so the results are in order
    // only if the query sorts them.
    for (int i = 4; i >= 1; --i) Wall(std::string("w").append(std::to_string(i)).c_str(), static_cast<float>(i) * 3.0f);
    const auto all = Physics::RaycastAll({0, 0, 0}, Vector3::forward(), 100.0f);
    ASSERT_EQ(all.size(), 4u);
    for (std::size_t i = 0; i < all.size(); ++i) EXPECT_EQ(all[i].collider->gameObject()->name(), std::string("w").append(std::to_string(i + 1)));

    std::array<RaycastHit, 2> small;
    // Four walls are in reach but the buffer holds two: the return value is the number written,
    // and the nearest ones are kept.
    EXPECT_EQ(Physics::RaycastNonAlloc({0, 0, 0}, Vector3::forward(), small, 100.0f), 2);
    EXPECT_EQ(small[0].collider->gameObject()->name(), "w1");
    EXPECT_EQ(small[1].collider->gameObject()->name(), "w2");
    std::array<RaycastHit, 8> big;
    // The near faces are at 2.5, 5.5, 8.5 and 11.5, so a reach of 7 takes in two.
    EXPECT_EQ(Physics::RaycastNonAlloc({0, 0, 0}, Vector3::forward(), big, 7.0f), 2) << "only those within reach";
    EXPECT_EQ(Physics::SphereCastNonAlloc({0, 0, 0}, 0.3f, Vector3::forward(), big, 100.0f), 4);
    EXPECT_EQ(Physics::SphereCastAll({0, 0, 0}, 0.3f, Vector3::forward(), 100.0f).size(), 4u);
}

TEST_F(PhysicsQuery, SweepsStopAtTheFirstContact) {
    Wall("wall", 10);
    RaycastHit hit;
    ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 1.0f, Vector3::forward(), hit, 50.0f));
    // The distance is how far the sphere's centre travels: the face at 9.5 less the radius of 1.
    // The point is the contact on the face itself.
    EXPECT_NEAR(hit.distance, 8.5f, 0.02f);
    EXPECT_NEAR(hit.point.z, 9.5f, 0.02f);
    ASSERT_TRUE(Physics::BoxCast({0, 0, 0}, {0.5f, 0.5f, 0.5f}, Vector3::forward(), hit, Quaternion::identity(), 50.0f));
    // The box is given by half extents, so its front is 0.5 ahead of its centre: 9.5 - 0.5 = 9.
    // The capsule below stops 0.25 short of the face in the same way.
    EXPECT_NEAR(hit.distance, 9.0f, 0.05f);
    ASSERT_TRUE(Physics::CapsuleCast({-1, 0, 0}, {1, 0, 0}, 0.25f, Vector3::forward(), hit, 50.0f));
    EXPECT_NEAR(hit.distance, 9.25f, 0.05f);
    EXPECT_FALSE(Physics::SphereCast({0, 0, 10}, 0.2f, Vector3::forward(), hit, 5.0f)) << "starting inside is no hit";
}

TEST_F(PhysicsQuery, OverlapShapesFindWhatTheyTouch) {
    Wall("a", 0);
    Wall("b", 3);
    // The walls fill z from -0.5 to 0.5 and from 2.5 to 3.5. A half depth of 1.2 around 1.5 covers
    // 0.3 to 2.7 and touches both; 0.8 covers 0.7 to 2.3 and fits in the gap.
    EXPECT_EQ(Physics::OverlapBox({0, 0, 1.5f}, {0.5f, 0.5f, 1.2f}).size(), 2u);
    EXPECT_EQ(Physics::OverlapBox({0, 0, 1.5f}, {0.5f, 0.5f, 0.8f}).size(), 0u);
    EXPECT_EQ(Physics::OverlapCapsule({0, 0, 0}, {0, 0, 3}, 0.1f).size(), 2u);
    std::array<Collider*, 1> one{};
    // The sphere touches both walls but there is one slot, which goes to the nearer wall, 0.1 away
    // against 1.9.
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({0, 0, 0.6f}, 3.0f, one), 1);
    EXPECT_EQ(one[0]->gameObject()->name(), "a") << "nearest first";
}

TEST_F(PhysicsQuery, DisabledAndInactiveCollidersAreNotFound) {
    BoxCollider* box = Wall("wall", 5);
    // Each change up to the deactivation is queried without a step in between, so a collider must
    // drop out of queries at once.
    box->SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, Vector3::forward()));
    box->SetEnabled(true);
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::forward()));
    box->gameObject()->SetActive(false);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, Vector3::forward())) << "seen at once, before any step";
    box->gameObject()->SetActive(true);
    Step();
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::forward()));
    Object::DestroyImmediate(box->gameObject());
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, Vector3::forward()));
}

TEST_F(PhysicsQuery, ChangingTheLayerTakesEffect) {
    BoxCollider* box = Wall("wall", 5, 0);
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::forward(), 100.0f, 1 << 0));
    box->gameObject()->set_layer(9);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, Vector3::forward(), 100.0f, 1 << 0));
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::forward(), 100.0f, 1 << 9));

    // And for collisions: a box dropped on a floor whose layer stops meeting the box's.
    Physics::IgnoreLayerCollision(9, 10);
    GameObject* floor = GameObject::Create("floor");
    floor->transform().SetPosition({30, 0, 0});
    floor->AddComponent<BoxCollider>()->SetSize({10, 1, 10});
    GameObject* falling = GameObject::Create("falling");
    falling->set_layer(10);
    falling->transform().SetPosition({30, 2, 0});
    falling->AddComponent<BoxCollider>();
    falling->AddComponent<Rigidbody>();
    StepSeconds(2.0f);
    ASSERT_NEAR(falling->transform().position().y, 1.0f, 0.05f);
    // The two are already touching here, so the layer change has to undo an existing contact and
    // not just prevent a new one.
    floor->set_layer(9);
    StepSeconds(1.0f);
    EXPECT_LT(falling->transform().position().y, 0.0f) << "falls through once the layers are apart";
}

TEST_F(PhysicsQuery, IgnoredLayersPassThroughEachOther) {
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(8, 12));
    Physics::IgnoreLayerCollision(8, 12);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(12, 8)) << "the matrix is symmetric";
    GameObject* floor = GameObject::Create("floor");
    floor->set_layer(8);
    floor->AddComponent<BoxCollider>()->SetSize({10, 1, 10});
    auto drop = [](const char* name, float x, int layer) {
        GameObject* g = GameObject::Create(name);
        g->set_layer(layer);
        g->transform().SetPosition({x, 2, 0});
        g->AddComponent<BoxCollider>();
        return g->AddComponent<Rigidbody>();
    };
    Rigidbody* ghost = drop("ghost", -2, 12);
    // The solid box on layer 0 is the control: it must land on the same floor that the ghost falls
    // through.
    Rigidbody* solid = drop("solid", 2, 0);
    StepSeconds(2.0f);
    EXPECT_LT(ghost->transform().position().y, -1.0f);
    EXPECT_NEAR(solid->transform().position().y, 1.0f, 0.05f);
    // Back on: a body lying inside the floor is pushed out again.
    Physics::IgnoreLayerCollision(8, 12, false);
    // At 0.6 the box's underside is at 0.1, which is 0.4 below the floor's top. The speed gained
    // in the long fall is cleared first, so that only the push out of the floor moves it upwards,
    // back towards 1.0.
    ghost->transform().SetPosition({-2, 0.6f, 0});
    ghost->SetVelocity(Vector3::zero());
    StepSeconds(1.0f);
    EXPECT_GT(ghost->transform().position().y, 0.9f);
}

TEST_F(PhysicsQuery, LayerNamesAndMasks) {
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
    EXPECT_EQ(LayerMask::NameToLayer("Nope"), -1);
    EXPECT_EQ(LayerMask::NameToLayer(""), -1);
    LayerMask::SetLayerName(20, "Test");
    EXPECT_EQ(LayerMask::LayerToName(20), "Test");
    EXPECT_EQ(LayerMask::LayerToName(40), "");
    // An unknown name adds no bit to the mask, leaving bit 0 for Default and bit 20 for Test.
    EXPECT_EQ(LayerMask::GetMask("Default", "Test", "Nope"), 1 | (1 << 20));
    LogCapture log;
    // 32 is one past the last layer: the call is logged and the name is not stored.
    LayerMask::SetLayerName(32, "Out");
    EXPECT_EQ(LayerMask::NameToLayer("Out"), -1);
    EXPECT_TRUE(log.Contains("no layer 32"));
}

}  // namespace
