// Contact and trigger callbacks: enter, stay, exit, what a Collision carries, and exits sent when the
// other side is disabled, deactivated or destroyed, also from inside a callback.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "engine/prelude.h"
#include "support/headless_world.h"

using namespace engine;

namespace {

// Logs the contact and trigger callbacks an object receives, so that tests can compare what
// arrived and in what order with what the scene should cause. The fixture builds a static trigger
// zone and floating visitors, and tests move, disable or destroy them between single physics
// steps. Enters and exits are kept as ordered text with their arguments beside them, while stays
// are only counted. Tests often allow two steps after a change before they read the log, because a
// callback may come one step later.
struct Recorder : GameBehaviour {
    std::vector<std::string> events;
    // Holds copies from both enters and exits, in order, so they can be read after the callback
    // has returned. A test that expects one entry therefore also rules out a bounce.
    std::vector<Collision> collisions;
    // Bare pointers, meant for comparing. An exit caused by destruction stores null here.
    std::vector<Collider*> others;
    // Shared by collision and trigger stays; tests compare the count before and after a stretch of
    // steps.
    int stays = 0;
    // Optional reaction to the first trigger entry.
    GameObject* deactivateOnEnter = nullptr;
    GameObject* destroyOnEnter = nullptr;

    void OnCollisionEnter(const Collision& c) override {
        events.push_back("collision enter");
        collisions.push_back(c);
    }
    void OnCollisionStay(const Collision&) override { ++stays; }
    void OnCollisionExit(const Collision& c) override {
        events.push_back("collision exit");
        collisions.push_back(c);
    }
    // The entry is logged before the reactions run, so it stays on record even when they remove
    // the object that caused it. Clearing both pointers at the end makes the reaction happen once
    // and keeps a later entry from destroying an object that is already gone.
    void OnTriggerEnter(Collider* other) override {
        events.push_back("trigger enter");
        others.push_back(other);
        if (deactivateOnEnter != nullptr) deactivateOnEnter->SetActive(false);
        if (destroyOnEnter != nullptr) Object::DestroyImmediate(destroyOnEnter);
        deactivateOnEnter = destroyOnEnter = nullptr;
    }
    void OnTriggerStay(Collider*) override { ++stays; }
    void OnTriggerExit(Collider* other) override {
        events.push_back("trigger exit");
        others.push_back(other);
    }
};

class PhysicsContact : public HeadlessWorld {
protected:
    // A frame exactly as long as the fixed step runs one physics step, which lets tests count
    // stays exactly.
    void OneStep() { runtime->StepFrame(Time::fixedDeltaTime()); }

    // A static trigger zone at the origin with a recorder.
    Recorder* Zone() {
        GameObject* g = GameObject::Create("zone");
        auto* box = g->AddComponent<BoxCollider>();
        // Spans -2 to 2 on each axis. A visitor at x = 10 is well outside, one at the origin well
        // inside.
        box->SetSize({4, 4, 4});
        box->SetIsTrigger(true);
        return g->AddComponent<Recorder>();
    }
    // A floating body inside the zone.
    GameObject* Visitor(Vector3 at = Vector3::zero()) {
        GameObject* g = GameObject::Create("visitor");
        g->transform().SetPosition(at);
        g->AddComponent<SphereCollider>();
        // Without gravity a visitor stays where it was put, so it leaves the zone only when a test
        // moves or removes it.
        g->AddComponent<Rigidbody>()->SetUseGravity(false);
        return g;
    }
};

TEST_F(PhysicsContact, TriggerSeesEnterStayEveryStepAndExit) {
    Recorder* zone = Zone();
    GameObject* v = Visitor({10, 0, 0});
    Recorder* visitor = v->AddComponent<Recorder>();
    OneStep();
    EXPECT_TRUE(zone->events.empty());
    v->transform().SetPosition({0, 0, 0});
    OneStep();  // teleported in this step
    OneStep();
    ASSERT_EQ(zone->events, std::vector<std::string>{"trigger enter"});
    EXPECT_EQ(zone->others[0], v->GetComponent<SphereCollider>());
    EXPECT_EQ(visitor->events, std::vector<std::string>{"trigger enter"}) << "both sides hear it";
    const int before = zone->stays;
    // Long enough for the motionless visitor to fall asleep part way, so the exact count covers
    // both awake and sleeping steps.
    for (int i = 0; i < 150; ++i) OneStep();
    EXPECT_TRUE(v->GetComponent<Rigidbody>()->IsSleeping());
    EXPECT_EQ(zone->stays - before, 150) << "stay comes every physics step, sleeping or not";
    v->transform().SetPosition({10, 0, 0});
    OneStep();
    OneStep();
    EXPECT_EQ(zone->events.back(), "trigger exit");
}

TEST_F(PhysicsContact, TriggerExitWhenTheOtherSideGoesAway) {
    enum How { Deactivate, DisableCollider, Destroy };
    // Each round builds its own zone and visitor and removes them at the end; anything left at the
    // origin would add events to the next round.
    for (How how : {Deactivate, DisableCollider, Destroy}) {
        Recorder* zone = Zone();
        GameObject* v = Visitor();
        Collider* vc = v->GetComponent<Collider>();
        OneStep();
        OneStep();
        ASSERT_EQ(zone->events, std::vector<std::string>{"trigger enter"}) << how;
        if (how == Deactivate) v->SetActive(false);
        if (how == DisableCollider) vc->SetEnabled(false);
        // The visitor still exists during the next step and is removed as that frame ends, so the
        // exit can only come in the step after it. This is why two steps follow.
        if (how == Destroy) Object::Destroy(v);  // gone at the end of this frame
        OneStep();
        OneStep();
        ASSERT_EQ(zone->events.size(), 2u) << how;
        EXPECT_EQ(zone->events[1], "trigger exit") << how;
        EXPECT_EQ(zone->others[1], how == Destroy ? nullptr : vc) << "a destroyed side reads as null";
        // Taken after the exit has arrived. From here on the count must stand still, or the zone
        // would still be holding the pair.
        const int stays = zone->stays;
        Step(3);
        EXPECT_EQ(zone->stays, stays) << how;
        Object::DestroyImmediate(zone->gameObject());
        // After Destroy the object is already gone and v must not be used again.
        if (how != Destroy) Object::DestroyImmediate(v);
    }
}

TEST_F(PhysicsContact, PooledObjectReenteringGetsAFreshEnter) {
    Recorder* zone = Zone();
    GameObject* v = Visitor();
    OneStep();
    OneStep();
    v->SetActive(false);
    // This step delivers the exit while the visitor is inactive. The visitor then returns at the
    // same place, so the second enter comes from the activation and not from any movement.
    OneStep();
    v->SetActive(true);
    OneStep();
    OneStep();
    EXPECT_EQ(zone->events, (std::vector<std::string>{"trigger enter", "trigger exit", "trigger enter"}));
}

TEST_F(PhysicsContact, CallbacksMayDeactivateOrDestroyObjects) {
    Recorder* zone = Zone();
    GameObject* a = Visitor({0, 0, 0});
    GameObject* b = Visitor({0.5f, 0, 0});
    // Both reactions fire on the first entry, whichever visitor causes it. One of them therefore
    // hits the visitor that is just being reported and the other hits one whose own entry may
    // still be due.
    zone->deactivateOnEnter = a;
    zone->destroyOnEnter = b;
    OneStep();
    OneStep();
    // Gives outstanding exits time to arrive before they are counted.
    Step(3);
    EXPECT_FALSE(a->activeSelf());
    // Whichever came first, each visitor's entry is followed by its exit and nothing crashes.
    int enters = 0, exits = 0;
    // The conditional picks which counter to raise. Only trigger events can reach this zone, so
    // whatever is not an enter is an exit.
    for (const auto& e : zone->events) (e == "trigger enter" ? enters : exits)++;
    EXPECT_EQ(enters, exits);
    EXPECT_GE(enters, 1);
}

TEST_F(PhysicsContact, CollisionCarriesRelativeVelocityAndImpulse) {
    GameObject* floor = GameObject::Create("floor");
    floor->transform().SetPosition({0, -0.5f, 0});
    floor->AddComponent<BoxCollider>()->SetSize({20, 1, 20});
    Recorder* floorRec = floor->AddComponent<Recorder>();
    GameObject* ball = GameObject::Create("ball");
    ball->transform().SetPosition({0, 0.6f, 0});
    ball->AddComponent<SphereCollider>();
    Rigidbody* rb = ball->AddComponent<Rigidbody>();
    rb->SetMass(2.0f);
    // The ball's underside starts 0.1 m above the floor, so at 5 m/s it lands within a few steps
    // and gravity adds little to the speed.
    rb->SetVelocity({0, -5, 0});
    Recorder* ballRec = ball->AddComponent<Recorder>();
    for (int i = 0; i < 10 && ballRec->collisions.empty(); ++i) OneStep();
    ASSERT_FALSE(ballRec->collisions.empty());
    // Refers to an element of the recorder's vector. A later event may make that vector grow and
    // move its elements, so c is read only before the simulation goes on.
    const Collision& c = ballRec->collisions[0];
    EXPECT_EQ(c.gameObject, floor);
    EXPECT_EQ(c.collider, floor->GetComponent<BoxCollider>());
    // The floor has a collider but no Rigidbody, so the ball's side reports null. The floor's own
    // record names the ball's body.
    EXPECT_EQ(c.rigidbody, nullptr);
    ASSERT_GT(c.contactCount(), 0);
    EXPECT_NEAR(c.contacts[0].normal.y, 1.0f, 1e-3f) << "points from the floor toward the ball";
    // Floor velocity minus ball velocity: 0 - (-5) = 5 upward.
    EXPECT_NEAR(c.relativeVelocity.y, 5.0f, 0.5f) << "the floor as seen from the falling ball";
    EXPECT_GT(c.impulse.y, 5.0f) << "stopping 2 kg at 5 m/s takes about 10 N s";
    EXPECT_LT(c.impulse.y, 12.0f);
    ASSERT_FALSE(floorRec->collisions.empty());
    EXPECT_EQ(floorRec->collisions[0].rigidbody, rb);
    // Each side gets the normal pointing toward itself, so the floor sees the ball's normal
    // reversed.
    EXPECT_NEAR(floorRec->collisions[0].contacts[0].normal.y, -1.0f, 1e-3f);
    StepSeconds(1.0f);
    EXPECT_GT(ballRec->stays, 0);
    // Lifting the ball to y = 5 breaks the contact, and three steps are too few for it to fall
    // back and add another enter.
    rb->transform().SetPosition({0, 5, 0});
    Step(3);
    EXPECT_EQ(ballRec->events.back(), "collision exit");
}

TEST_F(PhysicsContact, ChildColliderContactsReachTheBodyObjectToo) {
    GameObject* floor = GameObject::Create("floor");
    floor->transform().SetPosition({0, -0.5f, 0});
    floor->AddComponent<BoxCollider>()->SetSize({20, 1, 20});
    GameObject* car = GameObject::Create("car");
    car->transform().SetPosition({0, 1, 0});
    // The car has the body but no collider; its contacts come only from the two wheels, which
    // belong to the same body.
    car->AddComponent<Rigidbody>();
    Recorder* carRec = car->AddComponent<Recorder>();
    Recorder* wheelRec[2];
    Collider* wheelCol[2];
    for (int i = 0; i < 2; ++i) {
        GameObject* wheel = GameObject::Create("wheel", car);
        wheel->transform().SetLocalPosition({i == 0 ? -1.0f : 1.0f, 0, 0});
        wheelCol[i] = wheel->AddComponent<SphereCollider>();
        wheelRec[i] = wheel->AddComponent<Recorder>();
    }
    StepSeconds(1.0f);
    // Exits are stored in the same list, so a count of 2 also means neither wheel bounced off the
    // floor.
    ASSERT_EQ(carRec->collisions.size(), 2u) << "one enter per wheel";
    EXPECT_EQ(carRec->collisions[0].gameObject, floor);
    for (int i = 0; i < 2; ++i) {
        ASSERT_EQ(wheelRec[i]->collisions.size(), 1u) << "wheel " << i;
        ASSERT_GT(wheelRec[i]->collisions[0].contactCount(), 0);
        // Shows that each wheel hears of its own contact only, and that thisCollider names the
        // receiver's shape and not its partner's.
        EXPECT_EQ(wheelRec[i]->collisions[0].contacts[0].thisCollider, wheelCol[i]) << "wheel " << i;
        EXPECT_EQ(wheelRec[i]->collisions[0].collider, floor->GetComponent<Collider>());
    }
}

TEST_F(PhysicsContact, DisabledReceiversHearNothing) {
    Recorder* zone = Zone();
    // Only the recorder is switched off. The zone's collider stays on, so the overlap still exists
    // and just has no listener.
    zone->SetEnabled(false);
    Visitor();
    Step(5);
    EXPECT_TRUE(zone->events.empty());
    EXPECT_EQ(zone->stays, 0);
}

}  // namespace

// Moved by hand straight out through the zone's far side while another trigger rides a body in the
// zone: the broadphase still holds the old pair for a while, and its stale point must not keep the
// visitor inside.
TEST_F(PhysicsContact, ATriggerMovedOutThroughTheFarSideLeavesTheZoneAtOnce) {
    GameObject* sea = GameObject::Create("sea");
    sea->transform().SetPosition({0, 2, 0});
    auto* water = sea->AddComponent<BoxCollider>();
    // The zone covers y from -1 to 5. The sensor later sits at 0.5, nearer the bottom, and leaves
    // through the top.
    water->SetSize({20, 6, 20});
    water->SetIsTrigger(true);
    GameObject* walker = GameObject::Create("walker");
    walker->transform().SetPosition({0, 0, -6});
    walker->AddComponent<CapsuleCollider>();
    walker->AddComponent<Rigidbody>()->SetUseGravity(false);
    // Both riders are triggers on the walker's body. Even the large one stays clear of the sensor:
    // the centres are about 8.5 m apart and the radii add up to 6.5, so the sensor's log holds
    // events from the water alone.
    for (float radius : {0.3f, 6.0f}) {
        GameObject* rider = GameObject::Create("rider", walker);
        auto* sphere = rider->AddComponent<SphereCollider>();
        sphere->SetRadius(radius);
        sphere->SetIsTrigger(true);
    }
    GameObject* sensor = GameObject::Create("sensor");
    sensor->transform().SetPosition({6, 10, 0});
    sensor->AddComponent<SphereCollider>()->SetIsTrigger(true);
    // Kinematic, so gravity does not pull it down into the zone before it is moved by hand.
    sensor->AddComponent<Rigidbody>()->SetIsKinematic(true);
    Recorder* visitor = sensor->AddComponent<Recorder>();
    for (int i = 0; i < 25; ++i) OneStep();
    sensor->transform().SetPosition({6, 0.5f, 0});
    // A long stay lets the pair settle. The check after it proves there was one enter and no
    // flicker before the sensor is moved out.
    for (int i = 0; i < 40; ++i) OneStep();
    ASSERT_EQ(visitor->events, std::vector<std::string>{"trigger enter"});
    sensor->transform().SetPosition({6, 10, 0});
    OneStep();
    OneStep();
    EXPECT_EQ(visitor->events, (std::vector<std::string>{"trigger enter", "trigger exit"}));
}
