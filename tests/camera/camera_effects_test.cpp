// Camera effects: the timeline (fades, loop restart, the last update of a one-shot), the effect
// manager's creation by type and kind, the spring step, and what each effect does to the camera.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>
#include <typeinfo>

#include "camera/effects/camera_effect.h"
#include "camera/camera_manager.h"
#include "camera/effects/camera_event.h"
#include "camera/effects/effect_manager.h"
#include "camera/effects/earthquake.h"
#include "camera/effects/explosion_cfx.h"
#include "camera/effects/fall.h"
#include "camera/effects/fire_kick.h"
#include "camera/effects/no.h"
#include "camera/effects/smooth_random.h"
#include "camera/effects/spring.h"
#include "camera/effects/sprint_shake.h"
#include "camera/effects/stomp.h"
#include "camera/effects/yes.h"
#include "engine/core/log.h"
#include "engine/prelude.h"
#include "engine/render/camera.h"
#include "support/headless_world.h"

namespace vc {
namespace {

// Stands in for the camera manager's late update: the effects run after all other frame work.
class EffectDriver : public GameBehaviour {
public:
    // A behaviour with the default order of 0 finishes its late work before this one, so the
    // effects add their offsets to the pose the rest of the frame has settled on. With a lower
    // order, a later writer could overwrite them.
    EffectDriver() { executionOrder = 1000; }
    void LateUpdate() override {
        // The manager is looked up anew each frame and may be gone, in which case the frame passes
        // without effect work. This call is what advances the effects in the tests; without the
        // driver a played effect would stay at time 0.
        if (EffectManager* manager = EffectManager::Instance()) manager->PostUpdate();
    }
};

// Counts the hooks and keeps what the last update saw.
class ProbeEffect : public CameraEffect {
public:
    int plays = 0;
    int stops = 0;
    int updates = 0;
    // Starts as false, so a test that reads it has to check the update count too; the value says
    // something only once OnUpdate has run.
    bool playingAtLastUpdate = false;

protected:
    void OnPlay() override { ++plays; }
    void OnStop() override { ++stops; }
    void OnUpdate() override {
        ++updates;
        // Taken inside the hook because a stop in the same frame has to be told apart from a stop
        // after it. False here means the effect had already left the playing state when its last
        // update ran.
        playingAtLastUpdate = Playing();
    }
};

// Checks the three components one by one, since a single NaN or infinity in a camera pose spreads
// to whatever is computed from it. An ordinary comparison would not do: NaN compares false with
// everything.
bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Degrees off zero, either side of the 0/360 wrap.
float Signed(float degrees) { return degrees > 180.0f ? degrees - 360.0f : degrees; }

// Gives each test one camera carrying the main camera tag, one effect manager and the driver that
// advances it. Time moves only through the step calls, one sixtieth of a second per Step, so frame
// counts in the tests convert straight to seconds: 15 frames are 0.25 s.
class CameraEffectsTest : public HeadlessWorld {
protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        // The shakes draw on seeded noise. A fixed seed gives each test the same sequence, so the
        // limits on angles and offsets do not depend on the run.
        SmoothRandom::SetSeed(12345);
        GameObject* cameraObject = GameObject::Create("Main Camera");
        // The tag is set before any effect is made, because an effect takes its camera when it is
        // created, and this is the camera the tests expect it to find.
        cameraObject->set_tag(Camera::MainCameraTag);
        camera = cameraObject->AddComponent<Camera>();
        GameObject* managerObject = GameObject::Create("EffectManager");
        manager = managerObject->AddComponent<EffectManager>();
        // Sits on the manager's own object, so it lives and dies with the manager.
        managerObject->AddComponent<EffectDriver>();
    }

    // Reads through the raw camera pointer, so it must not be called once a test has destroyed the
    // camera object.
    Transform& cameraTransform() { return camera->transform(); }

    // Neither pointer owns anything; the objects belong to the world. The test framework builds a
    // new fixture for each test, so SetUp fills them afresh.
    Camera* camera = nullptr;
    EffectManager* manager = nullptr;
};

TEST_F(CameraEffectsTest, FadeStatesOverTheLength) {
    auto* probe = manager->Create<ProbeEffect>();
    probe->Play();
    Step(15);  // 0.25 s
    EXPECT_EQ(probe->fadeState, CameraEffect::FadeState::FadeIn);
    EXPECT_NEAR(probe->fadeInNormalized, 0.5f, 1e-4f);
    EXPECT_NEAR(probe->timeoutNormalized, 0.25f, 1e-4f);
    Step(10);  // 0.4167 s: still fading in
    EXPECT_EQ(probe->fadeState, CameraEffect::FadeState::FadeIn);
    Step(20);  // 0.75 s
    EXPECT_EQ(probe->fadeState, CameraEffect::FadeState::FadeOut);
    EXPECT_NEAR(probe->fadeOutNormalized, 0.5f, 1e-4f);
    // A finished fade-in stays at 1 during the fade-out; it neither falls back nor runs past 1.
    EXPECT_FLOAT_EQ(probe->fadeInNormalized, 1.0f);
    EXPECT_TRUE(probe->Playing());
}

// With both fades at 0.8 s of a 1 s length, the fade-out begins at 0.2 s, well before the fade-in
// ends. At 0.5 s the two progress values are 0.5 / 0.8 = 0.625 and (0.5 - 0.2) / 0.8 = 0.375. Both
// keep being computed, but the reported state is the fade-out.
TEST_F(CameraEffectsTest, OverlappingFadesGiveTheFadeOut) {
    auto* probe = manager->Create<ProbeEffect>();
    probe->FadeIn = 0.8f;
    probe->FadeOut = 0.8f;
    probe->Play();
    Step(30);  // 0.5 s: inside both fades
    EXPECT_EQ(probe->fadeState, CameraEffect::FadeState::FadeOut);
    EXPECT_NEAR(probe->fadeInNormalized, 0.625f, 1e-4f);
    EXPECT_NEAR(probe->fadeOutNormalized, 0.375f, 1e-4f);
}

TEST_F(CameraEffectsTest, ShakeAmplitudeFollowsTheFadeCurves) {
    auto* shake = manager->Create<SprintShake>();
    // Size is the amplitude the caller asks for; the lower-case size is the amplitude after the
    // fade weight, worked out anew during updates.
    shake->Size = 2.0f;
    shake->Play();
    Step(15);  // fade-in half way: 2 x 0.5^2 x 1.5
    EXPECT_NEAR(shake->size, 0.75f, 1e-3f);
    // Now at 0.75 s, with fade-out progress t = 0.5. The curve t + t^2 - t^3 gives 0.5 + 0.25 -
    // 0.125 = 0.625, which leaves 0.375 of the amplitude of 2. That equals the fade-in value at
    // its own half-way point, so both checks expect 0.75.
    Step(30);  // fade-out half way: 2 x (1 - 0.625)
    EXPECT_NEAR(shake->size, 0.75f, 1e-3f);
    shake->FadeIn = 0.2f;
    shake->FadeOut = 0.2f;
    // Play starts the timeline again from 0 with the new fades. After 30 frames it stands at 0.5
    // s, between the end of the fade-in at 0.2 s and the start of the fade-out at 0.8 s, so the
    // amplitude is the full 2.
    shake->Play();
    Step(30);
    EXPECT_EQ(shake->fadeState, CameraEffect::FadeState::Full);
    EXPECT_FLOAT_EQ(shake->size, 2.0f);
}

TEST_F(CameraEffectsTest, NoFadesStayFull) {
    auto* probe = manager->Create<ProbeEffect>();
    // A fade of zero length has no progress to divide by its duration, so the state has to be Full
    // from the first frame. The loop ends at 50 frames, 0.83 s, before the effect runs out.
    probe->FadeIn = 0.0f;
    probe->FadeOut = 0.0f;
    probe->Play();
    for (int i = 0; i < 50; ++i) {
        Step();
        EXPECT_EQ(probe->fadeState, CameraEffect::FadeState::Full);
    }
}

TEST_F(CameraEffectsTest, OneShotStopsAfterItsLengthWithOneLastUpdate) {
    auto* probe = manager->Create<ProbeEffect>();
    probe->Play();
    int frames = 0;
    // The frame limit keeps the test from hanging if the effect never ends; the bounds below then
    // report the failure.
    while (probe->Playing() && frames < 100) {
        Step();
        ++frames;
    }
    // Sixty additions of 1/60 may land just below, on or just above 1.0 in floating point, and the
    // effect ends only when its time is past the length. The stop therefore falls on frame 60 or
    // 61.
    EXPECT_GE(frames, 60);
    EXPECT_LE(frames, 61);
    EXPECT_GT(probe->timeout, 1.0f);
    EXPECT_EQ(probe->stops, 1);
    EXPECT_EQ(probe->updates, frames);  // the stopping frame is updated too
    // The state changes before the last update runs, so an effect that puts something back in
    // OnUpdate gets one call in which Playing is already false.
    EXPECT_FALSE(probe->playingAtLastUpdate);
    Step(10);
    EXPECT_EQ(probe->updates, frames);
}

// Play writes the limited values back into the public fields, so a caller reads the fades in use.
// Each fade is held between 0 and the length on its own: a fade-in of 2 s in a 1 s effect becomes
// 1 s, and -1 s becomes 0.
TEST_F(CameraEffectsTest, PlayClampsTheFadesIntoTheLength) {
    struct Case {
        float length, fadeIn, fadeOut, expectedIn, expectedOut;
    };
    const Case cases[] = {
        {1.0f, 2.0f, 0.5f, 1.0f, 0.5f},
        {1.0f, 0.5f, 3.0f, 0.5f, 1.0f},
        {1.0f, -1.0f, -0.5f, 0.0f, 0.0f},
        {2.0f, 0.3f, 0.4f, 0.3f, 0.4f},
    };
    auto* probe = manager->Create<ProbeEffect>();
    for (const Case& c : cases) {
        probe->Length = c.length;
        probe->FadeIn = c.fadeIn;
        probe->FadeOut = c.fadeOut;
        // From the second case on, the probe is still playing when Play is called again. It starts
        // over at time 0 and runs OnPlay again, hence four plays in the end without one frame in
        // between.
        probe->Play();
        EXPECT_FLOAT_EQ(probe->FadeIn, c.expectedIn) << "length " << c.length << " fade-in " << c.fadeIn;
        EXPECT_FLOAT_EQ(probe->FadeOut, c.expectedOut) << "length " << c.length << " fade-out " << c.fadeOut;
        EXPECT_EQ(probe->timeout, 0.0f);
        EXPECT_TRUE(probe->Playing());
    }
    EXPECT_EQ(probe->plays, 4);
}

// Time divided by a length of 0 has no usable result, so the normalized time is set to its end
// value of 1. The effect still gets the one update that goes with stopping.
TEST_F(CameraEffectsTest, ZeroLengthEndsAtOnceWithoutNaN) {
    auto* probe = manager->Create<ProbeEffect>();
    probe->Length = 0.0f;
    probe->Play();
    Step();
    EXPECT_FALSE(probe->Playing());
    EXPECT_FLOAT_EQ(probe->timeoutNormalized, 1.0f);
    EXPECT_EQ(probe->updates, 1);
}

TEST_F(CameraEffectsTest, LoopingSprintShakeRestartsEverySecondWithoutAGap) {
    auto* shake = manager->Create<SprintShake>();
    // The probe loops beside the shake with the same default length, so its counters show which
    // hooks a restart runs.
    auto* probe = manager->Create<ProbeEffect>();
    shake->Loop = true;
    probe->Loop = true;
    shake->Play();
    probe->Play();
    int restarts = 0;
    float last = 0.0f;
    for (int frame = 0; frame < 200; ++frame) {  // 3.33 s
        Step();
        ASSERT_TRUE(shake->Playing()) << "frame " << frame;
        // Time can only go backwards through a restart. It must then read exactly 0: the part of
        // the frame beyond the length is dropped, not carried into the next round.
        if (shake->timeout < last) {
            ++restarts;
            EXPECT_EQ(shake->timeout, 0.0f);
        }
        last = shake->timeout;
    }
    EXPECT_EQ(restarts, 3);
    // One call comes from Play and three from the restarts. A restart does not count as a stop, so
    // OnStop stays at 0, and the 200 updates show that no frame is lost at the seam.
    EXPECT_EQ(probe->plays, 4);  // each restart runs OnPlay
    EXPECT_EQ(probe->stops, 0);
    EXPECT_EQ(probe->updates, 200);
}

TEST_F(CameraEffectsTest, SprintShakeMovesTheAnglesAndStoppingKeepsTheLastOffset) {
    auto* shake = manager->Create<SprintShake>();
    shake->Size = 20.0f;
    shake->Play();
    Step(30);
    const Quaternion shaken = cameraTransform().rotation();
    EXPECT_GT(Quaternion::Angle(shaken, Quaternion::identity()), 0.001f);
    EXPECT_TRUE(Finite(shake->diff));
    // Stopping does not take the offset back. Nothing else turns the camera in this world, so the
    // angles of the last shaken frame remain; in a scene they last until something writes the
    // camera's rotation again.
    shake->Stop();
    EXPECT_FALSE(shake->Playing());
    Step(10);
    EXPECT_LT(Quaternion::Angle(cameraTransform().rotation(), shaken), 1e-3f);
}

// Nothing rewrites the rotation between frames here, so the effect has to take its previous offset
// off before adding the new one. If it only added, the offsets would pile up over the 40 frames
// and the angles would drift from 10, 30 and 0.
TEST_F(CameraEffectsTest, RotationOffsetReplacesLastFramesOffset) {
    // The angles the camera ends with are its own plus this frame's offset only.
    cameraTransform().SetEulerAngles(Vector3{10.0f, 30.0f, 0.0f});
    auto* shake = manager->Create<Earthquake>();
    shake->Size = 5.0f;
    shake->Play();
    for (int i = 0; i < 40; ++i) {
        Step();
        const Vector3 e = cameraTransform().eulerAngles();
        // Compared as an angle difference, because a pitch just below zero is read back as nearly
        // 360. The tolerance covers the trip through the quaternion.
        EXPECT_NEAR(Mathf::DeltaAngle(10.0f + shake->diff.x, e.x), 0.0f, 0.02f);
        EXPECT_NEAR(Mathf::DeltaAngle(30.0f + shake->diff.y, e.y), 0.0f, 0.02f);
        EXPECT_NEAR(Mathf::DeltaAngle(shake->diff.z, e.z), 0.0f, 0.02f);
    }
}

TEST_F(CameraEffectsTest, FallDistanceMaxFollowsTheImpactSpeed) {
    struct Case {
        float impact, distanceMax;
    };
    // The expected values fit a fifth of the impact speed held between 0 and 2: a speed of 5 gives
    // 1, 10 reaches the limit and 25 stays at it. A zero or negative speed gives no dip.
    const Case cases[] = {{10.0f, 2.0f}, {25.0f, 2.0f}, {5.0f, 1.0f}, {0.0f, 0.0f}, {-4.0f, 0.0f}};
    auto* fall = manager->Create<Fall>();
    for (const Case& c : cases) {
        fall->ImpactVelocity = c.impact;
        fall->Play();
        Step();
        EXPECT_FLOAT_EQ(fall->DistanceMax, c.distanceMax) << "impact " << c.impact;
    }
}

// Play loads the counter with ForceFrames and each update takes one off, so the push is spread
// over a number of frames, not over a time. With no fade-in the displacement counts in full from
// the first frame and the dip shows after two.
TEST_F(CameraEffectsTest, FallPushesTheSpringForItsForceFramesAndDipsTheCamera) {
    auto* fall = manager->Create<Fall>();
    fall->Mass = 1.0f;
    fall->Strength = 50.0f;
    fall->Damping = 5.0f;
    fall->Force = 3.0f;
    fall->ForceFrames = 2;
    fall->FadeIn = 0.0f;
    fall->ImpactVelocity = 10.0f;
    fall->Play();
    EXPECT_EQ(fall->frameCounter, 2);
    Step();
    EXPECT_EQ(fall->frameCounter, 1);
    Step();
    EXPECT_EQ(fall->frameCounter, 0);
    EXPECT_LT(cameraTransform().position().y, 0.0f);  // pushed down
    EXPECT_TRUE(Finite(cameraTransform().position()));
}

TEST_F(CameraEffectsTest, CreateByTypeGivesTheKindsComponent) {
    struct Case {
        CameraEffects::Type type;
        // A reference, because type_info objects cannot be copied. They live as long as the
        // program, so holding one in a local table is fine.
        const std::type_info& kind;
    };
    const Case cases[] = {
        {CameraEffects::Type::Explosion, typeid(ExplosionCFX)}, {CameraEffects::Type::Stomp, typeid(Stomp)},
        {CameraEffects::Type::Earthquake, typeid(Earthquake)},  {CameraEffects::Type::Yes, typeid(Yes)},
        {CameraEffects::Type::No, typeid(No)},                  {CameraEffects::Type::FireKick, typeid(FireKick)},
        {CameraEffects::Type::SprintShake, typeid(SprintShake)},
    };
    for (const Case& c : cases) {
        CameraEffect* effect = manager->Create(c.type);
        ASSERT_NE(effect, nullptr);
        // Dereferencing a polymorphic pointer inside typeid gives the type of the object itself,
        // not of the CameraEffect pointer. A mix-up between two kinds in the creation switch would
        // show here.
        EXPECT_EQ(typeid(*effect), c.kind);
        EXPECT_EQ(effect->gameObject(), manager->gameObject());
        EXPECT_EQ(effect->camera(), camera);
        EXPECT_FALSE(effect->Playing());
    }
    EXPECT_EQ(manager->effects().size(), 7u);
    // The seven kinds take the values 0 to 6, so 7 and -1 are the nearest values outside. Both
    // must give null and add nothing to the list, which is why its size is compared again.
    EXPECT_EQ(manager->Create(static_cast<CameraEffects::Type>(7)), nullptr);
    EXPECT_EQ(manager->Create(static_cast<CameraEffects::Type>(-1)), nullptr);
    EXPECT_EQ(manager->effects().size(), 7u);
}

// The manager holds one effect of a kind at most, whichever way it is asked for. A second request
// neither restarts nor resets it, so a caller who wants it from the beginning has to call Play.
TEST_F(CameraEffectsTest, CreateReturnsTheSameComponentEachTime) {
    auto* first = manager->Create<SprintShake>();
    first->Play();
    Step(10);
    auto* again = manager->Create<SprintShake>();
    EXPECT_EQ(again, first);
    EXPECT_TRUE(again->Playing());  // returned unchanged
    EXPECT_EQ(manager->Create(CameraEffects::Type::SprintShake), first);
    Step();  // its Start must not list it a second time
    EXPECT_EQ(manager->effects().size(), 1u);
}

// An effect added directly to the object, not through Create, is unknown to the manager until its
// Start runs in the first frame. From then on Create finds it and returns it instead of adding
// another.
TEST_F(CameraEffectsTest, PlacedEffectRegistersItselfOnStart) {
    auto* placed = manager->gameObject()->AddComponent<Earthquake>();
    EXPECT_FALSE(manager->IsRegistered(placed));
    Step();
    EXPECT_TRUE(manager->IsRegistered(placed));
    EXPECT_EQ(placed->camera(), camera);
    EXPECT_EQ(manager->Create<Earthquake>(), placed);
    EXPECT_EQ(manager->effects().size(), 1u);
}

TEST_F(CameraEffectsTest, EffectMadeWithoutACameraIsListedOnce) {
    Object::Destroy(camera->gameObject());
    // Lets the destruction go through first, so that Create finds no camera and the effect begins
    // with a null one.
    Step();
    auto* probe = manager->Create<ProbeEffect>();
    EXPECT_EQ(probe->camera(), nullptr);
    // The effect's Start runs in these frames and may register it again. The list must still hold
    // one entry, as a double entry would advance it twice a frame and end it in half the time.
    Step(2);
    EXPECT_EQ(manager->effects().size(), 1u);
    probe->Play();
    Step(3);
    EXPECT_EQ(probe->updates, 3);  // advanced once per frame
}

TEST_F(CameraEffectsTest, StopAllStopsEveryEffect) {
    auto* probe = manager->Create<ProbeEffect>();
    auto* shake = manager->Create<SprintShake>();
    auto* idle = manager->Create<Earthquake>();
    // Looping would keep the probe alive for good; StopAll has to end it all the same. The
    // earthquake was never played and shows that an idle effect may be in the list during the
    // call.
    probe->Loop = true;
    probe->Play();
    shake->Play();
    Step(5);
    manager->StopAll();
    EXPECT_FALSE(probe->Playing());
    EXPECT_FALSE(shake->Playing());
    EXPECT_FALSE(idle->Playing());
    EXPECT_EQ(probe->stops, 1);
    const int updates = probe->updates;
    Step(5);
    EXPECT_EQ(probe->updates, updates);
}

TEST_F(CameraEffectsTest, DeleteAndDestroyTakeEffectsOffTheList) {
    auto* probe = manager->Create<ProbeEffect>();
    auto* shake = manager->Create<SprintShake>();
    probe->Play();
    shake->Play();
    // Delete takes the effect off the list at once, before the first frame, so although it was
    // played it never receives an update.
    probe->Delete();
    EXPECT_FALSE(manager->IsRegistered(probe));
    Step();
    EXPECT_EQ(probe->updates, 0);
    Object::Destroy(shake);
    Step(2);  // a destroyed effect is skipped, never touched
    EXPECT_EQ(manager->effects().size(), 1u);
}

TEST_F(CameraEffectsTest, EffectsMoveTheCameraManagersCamera) {
    GameObject* root = GameObject::Create("GameCamera");
    // The rig is wired while inactive, so that the camera manager comes to life with its camera
    // field already set.
    root->SetActive(false);
    GameObject* rigCamera = GameObject::Create("Rig Camera", root);
    Camera* driven = rigCamera->AddComponent<Camera>();
    GameObject* managerObject = GameObject::Create("CameraManager", root);
    managerObject->AddComponent<CameraManager>()->OrlenCamera = driven;
    root->SetActive(true);
    ASSERT_NE(driven, camera);
    // Two cameras exist now, and the one tagged as main is the other. A new effect takes the
    // camera manager's camera ahead of it, or it would shake a view the manager does not drive.
    EXPECT_EQ(manager->Create<Earthquake>()->camera(), driven);
}

TEST_F(CameraEffectsTest, CameraEventStartsItsKind) {
    // The event sits on an object of its own and is given no reference to the effect manager. The
    // earthquake still ends up as a component of the manager's object, where the next lookup finds
    // it.
    auto* trigger = GameObject::Create("Quake zone")->AddComponent<CameraEvent>();
    trigger->Type = CameraEffects::Type::Earthquake;
    EXPECT_TRUE(trigger->Trigger());
    auto* quake = manager->GetComponent<Earthquake>();
    ASSERT_NE(quake, nullptr);
    EXPECT_TRUE(quake->Playing());
    // A value that names no kind makes Trigger return false, so the caller can tell that nothing
    // was started.
    trigger->Type = static_cast<CameraEffects::Type>(9);
    EXPECT_FALSE(trigger->Trigger());
}

TEST(Spring, OneStepByHand) {
    Spring spring;
    // The arguments are mass, distance, strength and damping. The step order matters for the
    // numbers: force, then acceleration, then velocity, and the distance moves with the new
    // velocity. With the old velocity of 0 the first result would be 1, not 0.95.
    spring.Setup(2.0f, 1.0f, 10.0f, 0.5f);
    // force -10, acceleration -5, velocity -0.5, distance 1 - 0.05
    EXPECT_FLOAT_EQ(spring.Calculate(0.1f), 0.95f);
    EXPECT_FLOAT_EQ(spring.springForce, -10.0f);
    EXPECT_FLOAT_EQ(spring.acceleration, -5.0f);
    EXPECT_FLOAT_EQ(spring.velocity, -0.5f);
    // force -9.5 + 0.25, acceleration -4.625, velocity -0.9625, distance 0.95 - 0.09625
    EXPECT_FLOAT_EQ(spring.Calculate(0.1f), 0.85375f);
    EXPECT_FLOAT_EQ(spring.velocity, -0.9625f);
    // The push goes straight into the velocity without being divided by the mass: -0.9625 + 3 =
    // 2.0375, whereas division by the mass of 2 would add only 1.5.
    spring.AddForce(3.0f);
    EXPECT_FLOAT_EQ(spring.velocity, 2.0375f);
    // A second Setup clears the velocity, so a replayed effect does not inherit the motion of its
    // last run.
    spring.Setup(2.0f, 1.0f, 10.0f, 0.5f);
    EXPECT_EQ(spring.velocity, 0.0f);
}

TEST(Spring, MasslessSpringHoldsStillAndSaysSoOnce) {
    engine::LogCapture capture;
    Spring spring;
    // Acceleration is force divided by mass, so a mass of 0 needs a path of its own. The distance
    // then stays at 0.5 even after a push, and five steps log one message instead of one each.
    spring.Setup(0.0f, 0.5f, 10.0f, 1.0f);
    spring.AddForce(2.0f);
    for (int i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(spring.Calculate(0.02f), 0.5f);
    EXPECT_EQ(capture.Count("mass"), 1);
}

TEST_F(CameraEffectsTest, SpringEffectsWithoutMassKeepTheCameraFinite) {
    engine::LogCapture capture;
    auto* stomp = manager->Create<Stomp>();
    stomp->Distance = 0.3f;
    auto* explosion = manager->Create<ExplosionCFX>();
    explosion->Distance = 0.3f;
    explosion->position = Vector3{0.0f, 0.0f, 10.0f};
    auto* fall = manager->Create<Fall>();
    fall->Force = 1.0f;
    fall->ForceFrames = 3;
    fall->ImpactVelocity = 8.0f;
    stomp->Play();
    explosion->Play();
    fall->Play();
    // Seventy frames run past the default length of 1 s, so the fades and the stopping update are
    // covered too.
    for (int i = 0; i < 70; ++i) {
        Step();
        ASSERT_TRUE(Finite(cameraTransform().position())) << "frame " << i;
        ASSERT_TRUE(Finite(cameraTransform().eulerAngles())) << "frame " << i;
    }
    EXPECT_TRUE(capture.Contains("mass"));
}

TEST_F(CameraEffectsTest, StompBouncesAlongUp) {
    auto* stomp = manager->Create<Stomp>();
    stomp->Mass = 1.0f;
    stomp->Distance = 0.5f;
    stomp->Strength = 0.0f;  // no pull back: d stays 0.5
    stomp->FadeIn = 0.0f;
    stomp->Play();
    Step();
    EXPECT_NEAR(cameraTransform().position().y, 0.5f, 1e-5f);
    EXPECT_EQ(cameraTransform().position().x, 0.0f);
}

// The fades weigh the spring's displacement d, so the offset eases in and out without a snap at the
// fade boundaries and stays on d's side of the rest point.
TEST_F(CameraEffectsTest, SpringOffsetEasesThroughTheFadesOnItsOwnSide) {
    // One sixty-fourth is exact in binary floating point, unlike 1/60. The fade boundaries at 0.25
    // s and 0.5 s therefore fall exactly on frames 16 and 32, and the weights can be worked out by
    // hand.
    constexpr float kStep = 1.0f / 64.0f;
    auto* stomp = manager->Create<Stomp>();
    for (const float distance : {0.5f, -0.5f}) {
        SCOPED_TRACE(distance);
        stomp->Mass = 1.0f;
        stomp->Distance = distance;  // no pull back and no damping: d stays put
        stomp->Strength = 0.0f;
        stomp->Damping = 0.0f;
        stomp->Length = 1.0f;
        stomp->FadeIn = 0.25f;
        stomp->FadeOut = 0.5f;
        stomp->Play();
        std::vector<float> offsets;
        for (int frame = 1; frame <= 48; ++frame) {
            // Put back to the origin before each frame, so that the height read afterwards is this
            // frame's offset alone and not a sum over frames.
            cameraTransform().SetPosition(Vector3::zero());
            runtime->StepFrame(kStep);
            offsets.push_back(cameraTransform().position().y);
        }
        // First frame: fade-in weight f^2 (2 - f) at f = 1/16.
        EXPECT_NEAR(offsets[0], distance * 0.0625f * 0.0625f * 1.9375f, 1e-5f);
        EXPECT_NEAR(offsets[16], distance, 1e-5f) << "full at 0.25 s";
        EXPECT_NEAR(offsets[31], distance, 1e-5f) << "still full at 0.5 s";
        // First fade-out frame: t = 1/32, weight 1 - (t + t^2 - t^3).
        const float t = 1.0f / 32.0f;
        EXPECT_NEAR(offsets[32], distance * (1.0f - (t + t * t - t * t * t)), 1e-5f);
        for (std::size_t i = 1; i < offsets.size(); ++i) {
            // The steepest part of the fade-in moves the weight by about 4/3 of f's step of 1/16.
            // With a displacement of 0.5 that is about 0.042 a frame, so a limit of 0.05 passes
            // the smooth curve and catches a jump.
            EXPECT_LT(std::fabs(offsets[i] - offsets[i - 1]), 0.05f) << "frame " << i + 1;
            // Multiplying by the distance makes one check serve both signs: the product is
            // negative only when the offset has crossed to the other side of the rest point.
            EXPECT_GE(offsets[i] * distance, 0.0f) << "frame " << i + 1;
        }
    }
}

TEST_F(CameraEffectsTest, ExplosionPushesTowardItsPoint) {
    cameraTransform().SetPosition(Vector3{0.0f, 2.0f, 0.0f});
    auto* explosion = manager->Create<ExplosionCFX>();
    explosion->Mass = 1.0f;
    explosion->Distance = 1.0f;
    explosion->Size = 0.0f;
    explosion->FadeIn = 0.0f;
    explosion->position = Vector3{3.0f, 2.0f, 4.0f};
    explosion->Play();
    // Play fixes the direction before any frame runs: from (0, 2, 0) to (3, 2, 4) is (3, 0, 4), of
    // length 5, hence 0.6 and 0.8. A later move of the camera or the point needs another Play to
    // count.
    EXPECT_NEAR(explosion->direction.x, 0.6f, 1e-5f);
    EXPECT_NEAR(explosion->direction.z, 0.8f, 1e-5f);
    Step();
    EXPECT_NEAR(cameraTransform().position().x, 0.6f, 1e-4f);
    EXPECT_NEAR(cameraTransform().position().z, 0.8f, 1e-4f);
    // With the point at the camera itself there is no direction to normalize. The result has to be
    // the zero vector, which pushes nowhere, and not NaN.
    explosion->position = cameraTransform().position();
    explosion->Play();
    EXPECT_EQ(explosion->direction, Vector3::zero());
}

TEST_F(CameraEffectsTest, FireKickTipsTheViewUpThenBack) {
    auto* kick = manager->Create<FireKick>();
    kick->KickTime = 0.2f;
    kick->KickAngle = 10.0f;
    kick->Play();
    // Tipping up is a negative pitch, so the 10 degrees at a weight of 0.625 are read as -6.25.
    // The engine reports that as 353.75, which Signed folds back.
    Step(6);  // 0.1 s: half the kick time, weight 0.5 + 0.25 - 0.125
    EXPECT_NEAR(Signed(cameraTransform().eulerAngles().x), -6.25f, 0.01f);
    // The return lasts from the kick time of 0.2 s to the length of 1 s. At 0.6 s it is (0.6 -
    // 0.2) / 0.8 = 0.5 through, leaving half of the 10 degrees.
    Step(30);  // 0.6 s: half way back, smoothstep 0.5
    EXPECT_NEAR(Signed(cameraTransform().eulerAngles().x), -5.0f, 0.01f);
    Step(30);  // past the length
    EXPECT_FALSE(kick->Playing());
    EXPECT_NEAR(Signed(cameraTransform().eulerAngles().x), 0.0f, 0.05f);
}

TEST_F(CameraEffectsTest, FireKickClampsKickTimeAndNeverDividesByZero) {
    engine::LogCapture capture;
    auto* kick = manager->Create<FireKick>();
    // Once limited to the length, the kick time leaves a return phase of zero duration. Its
    // progress would be a division by zero at the end, so the run continues past 1 s to cover that
    // moment. The correction is logged once, not in each frame.
    kick->KickTime = 5.0f;  // clamped to the length
    kick->KickAngle = 10.0f;
    kick->Play();
    EXPECT_FLOAT_EQ(kick->KickTime, 1.0f);
    for (int i = 0; i < 70; ++i) {
        Step();
        ASSERT_TRUE(Finite(cameraTransform().eulerAngles())) << "frame " << i;
    }
    EXPECT_EQ(capture.Count("FireKick"), 1);
    EXPECT_FALSE(kick->Playing());
}

TEST_F(CameraEffectsTest, YesHoldsTheCameraAndNodsThePitch) {
    cameraTransform().SetPosition(Vector3{1.0f, 2.0f, 3.0f});
    auto* yes = manager->Create<Yes>();
    yes->Angle = 8.0f;
    yes->FadeIn = 0.2f;
    yes->FadeOut = 0.2f;
    yes->Play();
    Step(35);  // full strength
    ASSERT_EQ(yes->fadeState, CameraEffect::FadeState::Full);
    // The effect keeps the position the camera had earlier and writes it back in each update, so a
    // move made in between does not show.
    cameraTransform().SetPosition(Vector3{5.0f, 2.0f, 3.0f});  // the mode moved it
    Step();
    EXPECT_EQ(cameraTransform().position(), (Vector3{1.0f, 2.0f, 3.0f}));
    // The angle is in degrees but the sine takes radians, with 10 radians per second. After 36
    // frames the time is 0.6 s, so the pitch is 8 x sin(6), about -2.2 degrees. Reading the
    // effect's own time keeps rounding out of the comparison.
    EXPECT_NEAR(Signed(cameraTransform().eulerAngles().x), 8.0f * std::sin(yes->timeout * 10.0f), 0.01f);
}

TEST_F(CameraEffectsTest, NoShakesTheLocalYaw) {
    auto* no = manager->Create<No>();
    no->Angle = 8.0f;
    no->FadeIn = 0.2f;
    no->FadeOut = 0.2f;
    no->Play();
    Step(35);
    // The shake is about the camera's local axis, so the local angles are read. At 35 frames,
    // 0.583 s, the yaw is 8 x sin(5.83), about -3.5 degrees, and the pitch must stay untouched.
    EXPECT_NEAR(Signed(cameraTransform().localEulerAngles().y), 8.0f * std::sin(no->timeout * 10.0f), 0.01f);
    EXPECT_NEAR(Signed(cameraTransform().localEulerAngles().x), 0.0f, 0.01f);
}

}  // namespace
}  // namespace vc
