// The step's sync follows what moved and only that: moved colliders and moved parents, activation
// and re-parenting through the transforms, with nothing left behind by destroyed or pooled objects;
// and the bodies' islands still sleep and wake together.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "engine/prelude.h"
#include "support/expect_near.h"
#include "support/headless_world.h"

using namespace engine;

namespace {

// frame (turned) -> holder -> "deep" box, and frame -> "near" box; "alone" stands apart.
struct Posts {
    // Holds all five objects by name, frame and holder included, so that a case can move one that
    // has no collider.
    std::map<std::string, GameObject*> objects;
    // Holds the three objects that carry a collider, which are the ones the test measures.
    std::map<std::string, BoxCollider*> boxes;

    // The 30 degree turn keeps world and local places apart. "deep" sums to (4, 0, 2) in the
    // frame, which the turn takes to about (4.46, 0, -0.27) in the world, so a sync that used
    // local values would miss it.
    Posts() {
        GameObject* frame = Object("frame", nullptr, {0, 0, 0});
        frame->transform().SetLocalRotation(Quaternion::Euler(0, 30, 0));
        GameObject* holder = Object("holder", frame, {4, 0, 0});
        Box("deep", holder, {0, 0, 2});
        Box("near", frame, {-4, 0, 0});
        Box("alone", nullptr, {0, 0, 20});
    }
    // The position is local, so the parent has to be given at creation. A name used twice would
    // replace the earlier entry, so names must be unique.
    GameObject* Object(const std::string& name, GameObject* parent, Vector3 local) {
        GameObject* g = GameObject::Create(name, parent);
        g->transform().SetLocalPosition(local);
        objects[name] = g;
        return g;
    }
    // Goes through Object(), so a box lands in both maps and already stands in its place when the
    // collider is added.
    void Box(const std::string& name, GameObject* parent, Vector3 local) {
        boxes[name] = Object(name, parent, local)->AddComponent<BoxCollider>();
    }
    // Uses at(), so a misspelt name throws instead of inserting a null pointer and following it.
    Transform& operator[](const std::string& name) { return objects.at(name)->transform(); }
};

// One change to the posts, with the boxes it is expected to move.
struct MoveCase {
    const char* name;
    // Runs once, after the first bounds are recorded and before the step that has to follow it.
    std::function<void(Posts&)> change;
    // A box left out of this list must keep its bounds without a tolerance. A listed one only has
    // to match its transform, so listing a box does not demand that it moved.
    std::vector<std::string> moved;  // the boxes whose place in the world changes
};

// Lets gtest print the case's name in a failure in place of the raw bytes of the struct.
void PrintTo(const MoveCase& c, std::ostream* os) {
    *os << c.name;
}

class PhysicsSyncMoves : public HeadlessWorld, public ::testing::WithParamInterface<MoveCase> {};

// Records the bounds, applies the change, runs one step, then checks each box three ways: against
// its transform, against its old bounds if it should not have moved, and with a ray.
TEST_P(PhysicsSyncMoves, MovedCollidersFollowAndTheOthersStayExactlyPut) {
    const MoveCase& c = GetParam();
    Posts posts;
    // The colliders must be in the physics world before their bounds are worth recording.
    Step(2);
    std::map<std::string, Bounds> before;
    // Bounds are copied by value, so the later step cannot alter what was recorded.
    for (auto& [name, box] : posts.boxes) before[name] = box->bounds();
    c.change(posts);
    // One frame as long as a fixed step: the change has to show after a single sync, not after
    // several.
    runtime->StepFrame(Time::fixedDeltaTime());
    for (auto& [name, box] : posts.boxes) {
        const Bounds now = box->bounds();
        const Vector3 at = box->transform().position();
        ExpectNear(now.center, at, 1e-3f, name + " box centre");
        const Vector3 scale = box->transform().lossyScale();
        // Only the height is compared, because the turns are about y. A unit box turned by 30
        // degrees is still 1 high but about 1.37 wide along x. "ScaledParent" makes the height 2.
        EXPECT_NEAR(now.size().y, scale.y, 1e-3f) << name << " box height";
        const bool moved = std::find(c.moved.begin(), c.moved.end(), name) != c.moved.end();
        if (!moved) {
            // There is no tolerance here, so a box that was needlessly rebuilt with a little
            // rounding can show up.
            EXPECT_EQ(now.center, before[name].center) << name << " moved";
            EXPECT_EQ(now.extents, before[name].extents) << name << " changed its size";
        }
        RaycastHit hit;
        // The bounds could be right while the collision world is stale, so a ray asks that world
        // directly. It runs from 5 above the centre to 5 below, and the boxes stand apart in plan,
        // so the first hit must be the box itself.
        ASSERT_TRUE(Physics::Raycast(at + Vector3{0, 5, 0}, Vector3::down(), hit, 10.0f)) << name;
        EXPECT_EQ(hit.collider, box) << name << " is where its transform is";
    }
}

// The cases with an empty list touch transforms without changing a world pose in the end.
// "TurnedMiddle" swings "deep" from (4, 0, 2) to (6, 0, 0) in the frame and leaves "near" alone,
// since that is no child of the holder.
const MoveCase kMoves[] = {
    {"NothingMoves", [](Posts&) {}, {}},
    {"ReadsOnly",
     [](Posts& p) {
         // Reading a world position may work out cached values, but it must not count as a move.
         for (auto& [name, g] : p.objects) (void)g->transform().position();
     },
     {}},
    {"MovedCollider", [](Posts& p) { p["deep"].SetLocalPosition({0, 0, 3}); }, {"deep"}},
    {"MovedParent", [](Posts& p) { p["frame"].SetPosition({0, 0, -8}); }, {"deep", "near"}},
    {"TurnedMiddle", [](Posts& p) { p["holder"].SetLocalRotation(Quaternion::Euler(0, 90, 0)); }, {"deep"}},
    {"ScaledParent", [](Posts& p) { p["frame"].SetLocalScale({1, 2, 1}); }, {"deep", "near"}},
    {"SiblingOrder", [](Posts& p) { p["near"].SetAsFirstSibling(); }, {}},
    // Rebuilt under its new parent, the same place up to rounding.
    {"ReparentedKeepingThePose", [](Posts& p) { p["deep"].SetParent(&p["alone"]); }, {"deep"}},
    {"ReparentedKeepingTheLocalValues", [](Posts& p) { p["deep"].SetParent(&p["alone"], false); }, {"deep"}},
    {"MovedThenMovedBack",
     [](Posts& p) {
         // The value is saved and put back as it was, so two changes reach the transform and yet
         // the final pose equals the recorded one.
         const Vector3 was = p["alone"].localPosition();
         p["alone"].SetLocalPosition({9, 9, 9});
         p["alone"].SetLocalPosition(was);
     },
     {}},
};

// gtest takes the case name as part of the test name, so names must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Changes, PhysicsSyncMoves, ::testing::ValuesIn(kMoves),
                         [](const auto& info) { return std::string(info.param.name); });

class PhysicsSync : public HeadlessWorld {
protected:
    // The box is 1 high and centred at -0.5, so its top lies at y = 0. The position is a world one
    // and holds whatever the parent is.
    GameObject* Floor(GameObject* parent = nullptr) {
        GameObject* g = GameObject::Create("floor", parent);
        g->transform().SetPosition({0, -0.5f, 0});
        g->AddComponent<BoxCollider>()->SetSize({20, 1, 20});
        return g;
    }
    // A unit box around 'at', so a crate resting on the floor has its centre at y = 0.5.
    Rigidbody* Crate(Vector3 at) {
        GameObject* g = GameObject::Create("crate");
        g->transform().SetPosition(at);
        g->AddComponent<BoxCollider>();
        return g->AddComponent<Rigidbody>();
    }
};

TEST_F(PhysicsSync, DeactivatingAParentTakesItsCollidersOutOfTheWorld) {
    GameObject* level = GameObject::Create("level");
    // "section" stands between the two, so switching "level" off has to reach the floor through an
    // object that is not itself switched.
    GameObject* floor = Floor(GameObject::Create("section", level));
    // The crate is no child of "level": it stays active and can show whether the floor is still
    // there.
    Rigidbody* crate = Crate({0, 1, 0});
    StepSeconds(1.0f);
    ASSERT_NEAR(crate->transform().position().y, 0.5f, 0.05f);
    level->SetActive(false);
    // In half a second of free fall the crate drops about 1.2 m, from 0.5 to about -0.7.
    StepSeconds(0.5f);
    EXPECT_LT(crate->transform().position().y, 0.0f) << "falls once the floor's grandparent is off";
    // Cast at (5, 5), well clear of the crate but over the 20 m floor, so a floor left behind
    // would be hit.
    EXPECT_FALSE(Physics::Raycast({5, 5, 5}, Vector3::down(), 10.0f));

    // Pooled and moved while away: it comes back where it now stands.
    floor->transform().SetPosition({0, -20.5f, 0});
    // The floor's top is now at y = -20, so the crate should come to rest at -19.5.
    level->SetActive(true);
    StepSeconds(3.0f);
    EXPECT_NEAR(crate->transform().position().y, -19.5f, 0.05f);
    // This ray ends at y = -5, far above the floor's new place, so only a leftover could be hit.
    EXPECT_FALSE(Physics::Raycast({5, 5, 5}, Vector3::down(), 10.0f)) << "nothing left at the old place";
}

TEST_F(PhysicsSync, AColliderReparentedUnderABodyRidesWithIt) {
    Floor();
    Rigidbody* crate = Crate({0, 6, 0});
    // Without gravity the crate hangs still while the plank is fitted, so the two keep their
    // places.
    crate->SetUseGravity(false);
    // A plank just under the crate, to become its base.
    GameObject* plank = GameObject::Create("plank");
    // The plank's top is 5.4 + 0.1 = 5.5, just the height of the crate's underside, so they touch
    // without overlapping.
    plank->transform().SetPosition({0, 5.4f, 0});
    plank->AddComponent<BoxCollider>()->SetSize({2, 0.2f, 1});
    Step(3);
    // The world pose is kept, so the plank stays under the crate and becomes part of its body in
    // the next step.
    plank->transform().SetParent(&crate->transform());
    Step();
    EXPECT_EQ(plank->GetComponent<BoxCollider>()->attachedRigidbody(), crate);
    crate->SetUseGravity(true);
    StepSeconds(3.0f);
    // The plank is 0.2 thick, so its centre rests at 0.1 and the crate's at 0.2 + 0.5 = 0.7. Had
    // the plank not joined the body, it would still hang at 5.4.
    EXPECT_NEAR(plank->transform().position().y, 0.1f, 0.05f) << "the crate stands on its plank";
    EXPECT_NEAR(crate->transform().position().y, 0.7f, 0.05f);
    ExpectNear(plank->GetComponent<BoxCollider>()->bounds().center, plank->transform().position(), 0.05f,
               "the plank's box");

    // And back out: static again, where it was left.
    plank->transform().SetParent(nullptr);
    // Taken right after the plank is let go and before any step, as the place it must keep.
    const Vector3 left = plank->transform().position();
    StepSeconds(1.0f);
    EXPECT_EQ(plank->GetComponent<BoxCollider>()->attachedRigidbody(), nullptr);
    // Compared with the saved place and not with the current transform, so a plank that slid or
    // fell together with its box fails too.
    ExpectNear(plank->GetComponent<BoxCollider>()->bounds().center, left, 1e-3f, "the left plank's box");
    EXPECT_NEAR(crate->transform().position().y, 0.7f, 0.05f) << "the crate stands on the plank it left";
}

TEST_F(PhysicsSync, DestroyedOrPooledMovedCollidersLeaveNothingBehind) {
    Floor();
    std::vector<GameObject*> posts;
    GameObject* row = GameObject::Create("row");
    for (int i = 0; i < 6; ++i) {
        GameObject* g = GameObject::Create("post", row);
        // The posts stand at x = 0, 2, 4 and so on, so a ray can pick out one of them by its x.
        g->transform().SetLocalPosition({static_cast<float>(i) * 2.0f, 1, 5});
        g->AddComponent<SphereCollider>();
        posts.push_back(g);
    }
    Step(2);
    // Moved, then gone before the step that would follow the move: ASan reports any stale entry.
    row->transform().SetLocalPosition({0, 0, 1});
    // Four ways to go: at once, at the frame's end, the collider alone, and by deactivation. All
    // four posts have a move pending through their row.
    Object::DestroyImmediate(posts[0]);
    Object::Destroy(posts[1]);
    Object::DestroyImmediate(posts[2]->GetComponent<SphereCollider>());
    posts[3]->SetActive(false);
    Step(3);
    // The rays run from y = 5 down to y = 1, the height of the centres. They stop above the floor
    // at y = 0, so a miss really means that no post is there.
    EXPECT_FALSE(Physics::Raycast({0, 5, 6}, Vector3::down(), 4.0f)) << "destroyed";
    EXPECT_FALSE(Physics::Raycast({2, 5, 6}, Vector3::down(), 4.0f)) << "destroyed at the frame's end";
    EXPECT_FALSE(Physics::Raycast({4, 5, 6}, Vector3::down(), 4.0f)) << "collider removed";
    EXPECT_FALSE(Physics::Raycast({6, 5, 6}, Vector3::down(), 4.0f)) << "pooled";
    // The surviving post shows that the row's move was still carried out, so the misses above are
    // not due to looking in the wrong place.
    EXPECT_TRUE(Physics::Raycast({8, 5, 6}, Vector3::down(), 4.0f)) << "moved with its row";
    EXPECT_FALSE(Physics::Raycast({8, 5, 5}, Vector3::down(), 4.0f)) << "not where it was";
    Object::DestroyImmediate(row);
    // The row is gone with its children, so the pointer is cleared. Those left in 'posts' must not
    // be used from here on either.
    row = nullptr;
    Step(2);
    EXPECT_FALSE(Physics::Raycast({8, 5, 6}, Vector3::down(), 4.0f));
}

TEST_F(PhysicsSync, IslandsSleepAndWakeTogether) {
    Floor();
    // Two crates touch in a stack and the third stands 6 m away. All three rest on the same floor,
    // which must not join them into one island.
    Rigidbody* bottom = Crate({0, 0.5f, 0});
    Rigidbody* top = Crate({0, 1.5f, 0});
    Rigidbody* apart = Crate({6, 0.5f, 0});
    StepSeconds(3.0f);
    ASSERT_TRUE(bottom->IsSleeping());
    ASSERT_TRUE(top->IsSleeping());
    ASSERT_TRUE(apart->IsSleeping());
    // A rebuild takes a body out and back in, which reorders Bullet's objects.
    bottom->GetComponent<BoxCollider>()->SetSize({1, 1, 1.01f});
    // Time to settle again after the new size, so that the hit below finds a sleeping stack.
    StepSeconds(3.0f);
    ASSERT_TRUE(bottom->IsSleeping());
    ASSERT_TRUE(top->IsSleeping());

    Rigidbody* dropped = Crate({0, 4, 0});
    // The crate falls 1.5 m, from an underside at 3.5 to the stack's top at 2.0. The check comes
    // about 0.15 s after the hit, before the stack can have gone back to sleep.
    StepSeconds(0.7f);  // it hits the top at about 0.55 s
    EXPECT_FALSE(bottom->IsSleeping()) << "the stack woke with the hit";
    EXPECT_FALSE(top->IsSleeping());
    EXPECT_TRUE(apart->IsSleeping()) << "a box off the stack sleeps on";
    // Long enough for the three crates to settle, with the new one at 2.0 + 0.5 = 2.5.
    StepSeconds(4.0f);
    EXPECT_NEAR(dropped->transform().position().y, 2.5f, 0.1f) << "it lands on the stack";
    EXPECT_TRUE(bottom->IsSleeping() && top->IsSleeping() && dropped->IsSleeping()) << "and all sleep again";
}

}  // namespace
