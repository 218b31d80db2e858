// Rigid bodies: falling and resting, force modes, frozen axes, compounds and run-time shape changes.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "engine/prelude.h"
#include "support/headless_world.h"

using namespace engine;

namespace {

// Puts rigid bodies into a headless runtime and compares their positions, velocities and ray hits
// with values worked out by hand. The fixture's helpers lay a floor and make boxes that already
// carry a collider and a Rigidbody. Tests change those bodies through setters, forces or their
// transforms, then advance the inherited runtime by seconds, or by one fixed step where the step
// length enters the expected value. Impulses and spin settings are read back with no step between,
// while plain forces and falls need one. Tests that measure a force or torque switch gravity off
// so that nothing else shows in the result.
class PhysicsBody : public HeadlessWorld {
protected:
    // The slab is 1 m thick and centred at -0.5, so its top face lies at y = 0. The rest heights
    // in the tests count on that: a unit box settles with its centre at 0.5.
    GameObject* Ground() {
        GameObject* g = GameObject::Create("ground");
        g->transform().SetPosition({0, -0.5f, 0});
        g->AddComponent<BoxCollider>()->SetSize({50, 1, 50});
        return g;
    }
    // Mass is left at its default of 1 kg, which several expected velocities rely on. Tests
    // needing another mass set it on the returned body.
    Rigidbody* Box(Vector3 at, Vector3 size = Vector3::one()) {
        GameObject* g = GameObject::Create("box");
        g->transform().SetPosition(at);
        g->AddComponent<BoxCollider>()->SetSize(size);
        return g->AddComponent<Rigidbody>();
    }
};

TEST_F(PhysicsBody, BoxFallsAndRestsOnStaticBox) {
    Ground();
    Rigidbody* rb = Box({0, 3, 0});
    // Short enough that the box is still in the air: it has 2.5 m to fall before its underside
    // meets the floor.
    StepSeconds(0.3f);
    EXPECT_LT(rb->transform().position().y, 3.0f) << "gravity moves it";
    EXPECT_LT(rb->velocity().y, -1.0f);
    // Leaves time for landing, for the bounce to die out and for the body to fall asleep, which
    // the last check needs.
    StepSeconds(4.0f);
    EXPECT_NEAR(rb->transform().position().y, 0.5f, 0.03f);
    EXPECT_NEAR(rb->velocity().Magnitude(), 0.0f, 0.05f);
    EXPECT_TRUE(rb->IsSleeping()) << "a resting body goes to sleep";
}

TEST_F(PhysicsBody, BoxRestsOnTriangleMesh) {
    GameObject* g = GameObject::Create("terrain");
    auto* mesh = g->AddComponent<MeshCollider>();
    // Each triangle is wound so that the cross product of its first two edges points up: for 0, 2,
    // 1 the edges (40, 0, 40) and (40, 0, 0) give +Y. The box comes down on that side.
    mesh->SetMesh({{-20, 0, -20}, {20, 0, -20}, {20, 0, 20}, {-20, 0, 20}}, {0, 2, 1, 0, 3, 2});
    Rigidbody* rb = Box({1, 2, 1});
    StepSeconds(4.0f);
    EXPECT_NEAR(rb->transform().position().y, 0.5f, 0.05f);
}

TEST_F(PhysicsBody, DamagedMeshIsLoggedAndKeepsItsGoodTriangles) {
    GameObject* g = GameObject::Create("broken");
    g->transform().SetPosition({50, 0, 0});
    auto* mesh = g->AddComponent<MeshCollider>();
    // Has to exist before SetMesh, since the messages are logged during that call.
    LogCapture log;
    // Eight indices hold two triangles and two left over, which gives the first message. The
    // second triangle names vertex 9 of only 4, which gives the other. Triangle 0, 2, 1 alone
    // remains, hence 3 indices.
    mesh->SetMesh({{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}}, {0, 2, 1, 0, 3, 9, 0, 3});
    EXPECT_TRUE(log.Contains("not a whole number of triangles"));
    EXPECT_TRUE(log.Contains("point past the vertices"));
    EXPECT_EQ(mesh->indices().size(), 3u);
    // The mesh sits at x = 50, so this ray falls at local (2, -1), in the half where x is greater
    // than z, which triangle 0, 2, 1 covers. The next ray falls at local (-2, 1), in the half the
    // dropped triangle would have filled.
    EXPECT_TRUE(Physics::Raycast({52, 5, -1}, Vector3::down(), 10.0f)) << "the good triangle";
    EXPECT_FALSE(Physics::Raycast({48, 5, 1}, Vector3::down(), 10.0f)) << "the dropped one";
    mesh->SetMesh({}, {});
    EXPECT_FALSE(Physics::Raycast({52, 5, -1}, Vector3::down(), 10.0f)) << "an empty mesh touches nothing";
}

TEST_F(PhysicsBody, ForceModesChangeVelocityAsDocumented) {
    struct Case {
        ForceMode mode;
        float mass;
        Vector3 push;
        float expectedVx;  // after one physics step
    };
    const float dt = Time::fixedDeltaTime();
    // Force and Impulse are divided by the 2 kg mass, the other two modes ignore it. Force and
    // Acceleration are also scaled by the step length, so 10 N gives 5 * dt while an impulse of 10
    // gives 5 m/s outright.
    const Case cases[] = {
        {ForceMode::Force, 2.0f, {10, 0, 0}, 10.0f / 2.0f * dt},
        {ForceMode::Acceleration, 2.0f, {10, 0, 0}, 10.0f * dt},
        {ForceMode::Impulse, 2.0f, {10, 0, 0}, 5.0f},
        {ForceMode::VelocityChange, 2.0f, {10, 0, 0}, 10.0f},
    };
    for (const Case& c : cases) {
        Rigidbody* rb = Box({0, 10, 0});
        rb->SetUseGravity(false);
        rb->SetMass(c.mass);
        rb->AddForce(c.push, c.mode);
        runtime->StepFrame(dt);  // exactly one physics step
        EXPECT_NEAR(rb->velocity().x, c.expectedVx, 1e-3f) << "mode " << static_cast<int>(c.mode);
        // The next case spawns its box at the same spot, so the old one has to be gone at once or
        // the two would overlap and push each other.
        Object::DestroyImmediate(rb->gameObject());
    }
}

TEST_F(PhysicsBody, OffCentreAndExplosionPushes) {
    Rigidbody* rb = Box({0, 10, 0});
    rb->SetUseGravity(false);
    // A push on one face, off the centre, sets it spinning about the vertical only.
    rb->AddForceAtPosition({0, 0, 1}, {0.5f, 10, 0}, ForceMode::Impulse);
    EXPECT_NEAR(rb->velocity().z, 1.0f, 1e-4f);
    // The arm (0.5, 0, 0) crossed with the push (0, 0, 1) gives a torque of -0.5 about Y. Over an
    // inertia of 1/6 that is about -3 rad/s, so the size is checked without the sign.
    EXPECT_GT(std::fabs(rb->angularVelocity().y), 0.1f);
    EXPECT_NEAR(rb->angularVelocity().x, 0.0f, 1e-4f);

    Rigidbody* near = Box({20, 10, 0});
    Rigidbody* far = Box({40, 10, 0});
    near->SetUseGravity(false);
    far->SetUseGravity(false);
    // The distance that counts runs to the body's centre, 20 - 17 = 3 m. Measured to the near face
    // it would be 2.5 m and the push 7.5. The far box is 23 m away, outside the 10 m radius.
    for (Rigidbody* b : {near, far}) b->AddExplosionForce(10.0f, {17, 10, 0}, 10.0f, 0.0f, ForceMode::Impulse);
    EXPECT_NEAR(near->velocity().x, 7.0f, 1e-3f) << "10 N s faded to 70 % at 3 m of 10";
    EXPECT_FLOAT_EQ(far->velocity().x, 0.0f) << "beyond the radius";
}

TEST_F(PhysicsBody, CentreOfMassAndInertiaCanBeSetAndReset) {
    Rigidbody* rb = Box({0, 10, 0});
    rb->SetUseGravity(false);
    EXPECT_NEAR(rb->worldCenterOfMass().y, 10.0f, 1e-4f);
    // The offset is in the body's local space: 10 - 0.4 gives the world height of 9.6.
    rb->SetCenterOfMass({0, -0.4f, 0});
    EXPECT_NEAR(rb->worldCenterOfMass().y, 9.6f, 1e-4f);
    EXPECT_NEAR(rb->transform().position().y, 10.0f, 1e-4f) << "the object stays where it is";
    rb->ResetCenterOfMass();
    EXPECT_NEAR(rb->worldCenterOfMass().y, 10.0f, 1e-4f);

    const Vector3 own = rb->inertiaTensor();
    EXPECT_NEAR(own.x, 1.0f / 6.0f, 1e-3f) << "a 1 kg unit cube";
    // Four times the inertia makes the same twist four times weaker: 1 / (4/6) = 1.5 rad/s here,
    // against 1 / (1/6) = 6 after the reset. Both stay under the default spin cap of 7, which
    // would otherwise spoil the ratio.
    rb->SetInertiaTensor(own * 4.0f);
    rb->AddTorque({0, 1, 0}, ForceMode::Impulse);
    const float slow = rb->angularVelocity().y;
    rb->ResetInertiaTensor();
    // Without this the second twist would add to the 1.5 rad/s left over from the first.
    rb->SetAngularVelocity(Vector3::zero());
    rb->AddTorque({0, 1, 0}, ForceMode::Impulse);
    EXPECT_NEAR(rb->angularVelocity().y, slow * 4.0f, 1e-3f);
}

TEST_F(PhysicsBody, ForcesAreClearedAfterTheStep) {
    Rigidbody* rb = Box({0, 10, 0});
    rb->SetUseGravity(false);
    rb->AddForce({50, 0, 0});
    runtime->StepFrame(Time::fixedDeltaTime());
    const float v = rb->velocity().x;
    // No force is added before this second step. If the first push were still stored, the speed
    // would double.
    runtime->StepFrame(Time::fixedDeltaTime());
    EXPECT_FLOAT_EQ(rb->velocity().x, v);
}

TEST_F(PhysicsBody, FrozenRotationAxesStayStill) {
    Rigidbody* rb = Box({0, 10, 0});
    rb->SetUseGravity(false);
    rb->SetConstraints(RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezeRotationZ);
    // The torque asks for an equal spin about all three axes, so X and Z can only read zero
    // because the constraint holds them.
    rb->AddTorque({5, 5, 5}, ForceMode::VelocityChange);
    StepSeconds(0.5f);
    const Vector3 w = rb->angularVelocity();
    EXPECT_FLOAT_EQ(w.x, 0.0f);
    EXPECT_FLOAT_EQ(w.z, 0.0f);
    EXPECT_GT(w.y, 1.0f);
    // A turn about Y leaves the up axis where it was, so any tilt gathered over the half second
    // would show here.
    const Vector3 up = rb->transform().up();
    EXPECT_NEAR(up.y, 1.0f, 1e-4f) << "only turned about Y";
}

TEST_F(PhysicsBody, FrozenPositionAndKinematicBodiesIgnoreGravity) {
    Rigidbody* frozen = Box({0, 10, 0});
    frozen->SetConstraints(RigidbodyConstraints::FreezePositionY);
    Rigidbody* kinematic = Box({5, 10, 0});
    kinematic->SetIsKinematic(true);
    StepSeconds(1.0f);
    EXPECT_FLOAT_EQ(frozen->transform().position().y, 10.0f);
    EXPECT_FLOAT_EQ(kinematic->transform().position().y, 10.0f);
}

TEST_F(PhysicsBody, KinematicMovePositionPushesDynamicBodies) {
    Ground();
    Rigidbody* ball = Box({2, 0.5f, 0});
    Rigidbody* pusher = Box({0, 0.5f, 0});
    pusher->SetIsKinematic(true);
    for (int i = 0; i < 50; ++i) {
        // The target is taken from the pose reached so far, so 50 moves of 0.05 m add up to 2.5 m.
        // The faces start 1 m apart and meet after about 20 steps. At the end the pusher's front
        // face is at 3.0, which puts the pushed box's centre near 3.5 or beyond.
        pusher->MovePosition(pusher->position() + Vector3{0.05f, 0, 0});
        runtime->StepFrame(Time::fixedDeltaTime());
    }
    EXPECT_NEAR(pusher->transform().position().x, 2.5f, 1e-3f);
    EXPECT_GT(ball->transform().position().x, 3.0f);
}

TEST_F(PhysicsBody, ChildCollidersFormOneCompound) {
    Ground();
    GameObject* root = GameObject::Create("dumbbell");
    root->transform().SetPosition({0, 3, 0});
    Rigidbody* rb = root->AddComponent<Rigidbody>();
    // The root has no collider of its own, so the two spheres at x = -2 and 2 are its whole shape.
    // Their equal size keeps the centre of mass at the root.
    for (float x : {-2.0f, 2.0f}) {
        GameObject* end = GameObject::Create("end", root);
        end->transform().SetLocalPosition({x, 0, 0});
        end->AddComponent<SphereCollider>()->SetRadius(0.5f);
    }
    StepSeconds(4.0f);
    EXPECT_NEAR(rb->transform().position().y, 0.5f, 0.05f) << "rests on both spheres";
    EXPECT_NEAR(rb->centerOfMass().x, 0.0f, 1e-4f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({2, 5, 0}, Vector3::down(), hit));
    EXPECT_EQ(hit.collider->gameObject()->name(), "end");
    // The collider in a hit is the child's, but rigidbody and transform are those of the object
    // that owns the body.
    EXPECT_EQ(hit.rigidbody, rb);
    EXPECT_EQ(hit.transform, &root->transform());
    EXPECT_EQ(hit.collider->attachedRigidbody(), rb);
}

TEST_F(PhysicsBody, ResizingAColliderTakesEffect) {
    Ground();
    Rigidbody* rb = Box({0, 3, 0});
    StepSeconds(3.0f);
    ASSERT_NEAR(rb->transform().position().y, 0.5f, 0.05f);
    // The box grows about its centre, so at this moment it reaches 1 m below the floor's surface.
    // The solver has to lift it from 0.5 to 1.5.
    rb->GetComponent<BoxCollider>()->SetSize({1, 3, 1});
    StepSeconds(3.0f);
    EXPECT_NEAR(rb->transform().position().y, 1.5f, 0.05f) << "the taller box stands on its new base";

    GameObject* wall = GameObject::Create("wall");
    wall->transform().SetPosition({0, 1, 10});
    auto* sphere = wall->AddComponent<SphereCollider>();
    // The ray ends at z = 9, short of the default sphere, whose front is at 9.5. With radius 2 the
    // front comes to z = 8, a distance of 3. No step runs between, so queries see the new radius
    // at once.
    EXPECT_FALSE(Physics::Raycast({0, 1, 5}, Vector3::forward(), 4.0f));
    sphere->SetRadius(2.0f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 1, 5}, Vector3::forward(), hit, 4.0f));
    EXPECT_NEAR(hit.distance, 3.0f, 1e-3f);
}

TEST_F(PhysicsBody, HandMovedTransformTeleportsTheBody) {
    Rigidbody* rb = Box({0, 10, 0});
    rb->SetUseGravity(false);
    // Runs with the body at its old place first, so the move below happens to a body that is
    // already being simulated.
    Step();
    rb->transform().SetPosition({7, 1, 0});
    Step(3);
    EXPECT_NEAR(rb->transform().position().x, 7.0f, 1e-4f);
    EXPECT_NEAR(rb->worldCenterOfMass().x, 7.0f, 1e-4f);
}

TEST_F(PhysicsBody, StaticColliderFollowsItsTransform) {
    GameObject* g = GameObject::Create("door");
    g->AddComponent<BoxCollider>();
    EXPECT_TRUE(Physics::Raycast({0, 5, 0}, Vector3::down(), 10.0f));
    g->transform().SetPosition({20, 0, 0});
    runtime->StepFrame(Time::fixedDeltaTime());  // the move shows from the next physics step
    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, Vector3::down(), 10.0f));
    EXPECT_TRUE(Physics::Raycast({20, 5, 0}, Vector3::down(), 10.0f));
    const Bounds b = g->GetComponent<BoxCollider>()->bounds();
    EXPECT_NEAR(b.center.x, 20.0f, 1e-3f);
    EXPECT_NEAR(b.size().y, 1.0f, 1e-3f);
}

TEST_F(PhysicsBody, NonFiniteInputIsRefusedAndLogged) {
    Ground();
    Rigidbody* rb = Box({0, 3, 0});
    const float nan = std::nanf("");
    LogCapture log;
    rb->AddForce({nan, 0, 0}, ForceMode::Impulse);
    rb->SetVelocity({0, nan, 0});
    rb->SetMass(nan);
    // One message for each of the three refused calls above.
    EXPECT_EQ(log.Count("not finite"), 3);
    rb->transform().SetPosition({nan, 0, 0});
    StepSeconds(0.2f);
    EXPECT_TRUE(log.Contains("non-finite position"));
    // A finite position is enough to bring the body back; it is not created again.
    rb->transform().SetPosition({0, 3, 0});
    StepSeconds(3.0f);
    EXPECT_NEAR(rb->transform().position().y, 0.5f, 0.05f) << "the body goes on as before";

    // A body first seen with a broken pose waits for a good one.
    GameObject* late = GameObject::Create("late");
    // A single bad coordinate makes the whole pose unusable. The good pose set later is at x = 3,
    // clear of the box resting at x = 0.
    late->transform().SetPosition({nan, 2, 0});
    late->AddComponent<BoxCollider>();
    Rigidbody* lateBody = late->AddComponent<Rigidbody>();
    StepSeconds(0.2f);
    late->transform().SetPosition({3, 3, 0});
    StepSeconds(3.0f);
    EXPECT_NEAR(lateBody->transform().position().y, 0.5f, 0.05f);
    // The refused SetMass left the default in place.
    EXPECT_FLOAT_EQ(rb->mass(), 1.0f);
}

TEST_F(PhysicsBody, PointVelocityOfASpinningBody) {
    Rigidbody* rb = Box({0, 10, 0});
    rb->SetUseGravity(false);
    rb->SetAngularVelocity({0, 2, 0});
    // The point lies 1 m from the spin axis, so the speed is 2 rad/s * 1 m, directed along -Z.
    const Vector3 v = rb->GetPointVelocity({1, 10, 0});
    EXPECT_NEAR(v.Magnitude(), 2.0f, 1e-4f);
    EXPECT_NEAR(v.y, 0.0f, 1e-4f);
}

TEST_F(PhysicsBody, MaxAngularVelocityCapsSpin) {
    Rigidbody* rb = Box({0, 10, 0});
    rb->SetUseGravity(false);
    rb->SetAngularVelocity({0, 100, 0});
    // The setter clamps straight away to the default cap of 7, before any step.
    EXPECT_NEAR(rb->angularVelocity().y, 7.0f, 1e-4f);
    rb->SetMaxAngularVelocity(50.0f);
    // Asks for 7 + 100 rad/s, far past the raised cap, so the new limit and not the torque decides
    // the result.
    rb->AddTorque({0, 100, 0}, ForceMode::VelocityChange);
    Step(2);
    EXPECT_NEAR(rb->angularVelocity().Magnitude(), 50.0f, 0.5f);
}

TEST_F(PhysicsBody, TemplatesStayOutAndClonesJoin) {
    Ground();
    GameObject* crate = GameObject::CreateTemplate("crate");
    crate->AddComponent<BoxCollider>();
    crate->AddComponent<Rigidbody>()->SetMass(3.0f);
    EXPECT_FALSE(Physics::Raycast({0, 10, 0}, Vector3::down(), 9.0f)) << "a template is not in the world";
    GameObject* clone = Instantiate(crate, Vector3{0, 4, 0}, Quaternion::identity());
    ASSERT_NE(clone, nullptr);
    StepSeconds(3.0f);
    EXPECT_NEAR(clone->transform().position().y, 0.5f, 0.05f);
    EXPECT_FLOAT_EQ(clone->GetComponent<Rigidbody>()->mass(), 3.0f);
    // The template has neither fallen nor been pushed up out of the floor it overlaps, and moving
    // the clone did not move it.
    EXPECT_FLOAT_EQ(crate->transform().position().y, 0.0f);
}

TEST_F(PhysicsBody, TriggerChildRidesWithItsBodyWithoutTouching) {
    Ground();
    Rigidbody* rb = Box({0, 3, 0});
    GameObject* sensor = GameObject::Create("sensor", rb->gameObject());
    auto* zone = sensor->AddComponent<SphereCollider>();
    // Reaches 3 m below the box's centre. If it were solid, it would hold the box at its starting
    // height of 3.
    zone->SetRadius(3.0f);
    zone->SetIsTrigger(true);
    StepSeconds(3.0f);
    EXPECT_NEAR(rb->transform().position().y, 0.5f, 0.05f) << "the big trigger does not hold the box up";
    EXPECT_EQ(zone->attachedRigidbody(), rb);
    EXPECT_NEAR(zone->bounds().center.y, 0.5f, 0.05f) << "it moved down with the body";
}

TEST_F(PhysicsBody, WorldGoesAwayWithTheRuntime) {
    Ground();
    Box({0, 3, 0});
    Step(10);
    // Torn down while the box is still falling, so live bodies and colliders go with it. The
    // explicit reset also ends the old runtime before the new one is built; assigning alone would
    // build the new one first.
    runtime.reset();  // ASan reports anything the world leaks or touches after this
    runtime = std::make_unique<Runtime>(RuntimeOptions{});
    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, Vector3::down(), 10.0f)) << "a fresh world is empty";
}

}  // namespace
