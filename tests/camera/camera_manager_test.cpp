// The camera manager: registration of the modes beside it, the home mode at creation, mode switches
// and their blends (normal, fast, interrupted, paused), the frame order of the mode's calls, the
// frustum test, the set-up errors and the head point of the modes.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "camera/collision/camera_collision.h"
#include "camera/camera_instance.h"
#include "camera/camera_manager.h"
#include "camera/config/collision_config.h"
#include "camera/input/input_manager.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/input_devices.h"
#include "engine/input/input_event_sink.h"
#include "engine/prelude.h"
#include "engine/render/camera.h"
#include "support/headless_world.h"

namespace vc {
namespace {

// A mode that puts the camera at a fixed pose in its late work and records what the manager calls.
class PoseMode : public CameraMode {
public:
    // Set by the fixture after the component is added and read through Type when the manager
    // registers the modes, so it has to be final before the manager's object becomes active.
    Modes::Type kind = Modes::Type::ThirdPersonBig;
    Vector3 pose;
    Quaternion rot = Quaternion::identity();
    float fov = 60.0f;
    // Null means no recording. Several objects can share one list, which is how a test sees the
    // order of calls between them.
    std::vector<std::string>* trace = nullptr;
    int inits = 0;
    int activations = 0;
    int deactivations = 0;
    int postUpdates = 0;

    Modes::Type Type() const override { return kind; }
    void Init() override {
        // The base part runs first in the overrides that call it, so an entry in the trace means
        // the base work of that call is already done.
        CameraMode::Init();
        ++inits;
        Note("Init");
    }
    void SetCameraTarget(Transform* target) override {
        CameraMode::SetCameraTarget(target);
        Note("SetCameraTarget");
    }
    void OnActivate() override {
        ++activations;
        // Records whether the object was already switched on, because a mode that starts something
        // in OnActivate depends on its object being active by then.
        Note(gameObject()->activeSelf() ? "OnActivate(active)" : "OnActivate(inactive)");
    }
    void OnDeactivate() override {
        ++deactivations;
        Note("OnDeactivate");
    }
    void Reset() override { Note("Reset"); }
    void GameUpdate() override {
        CameraMode::GameUpdate();
        Note("GameUpdate");
    }
    void FixedStepUpdate() override { Note("FixedStepUpdate"); }
    void PostUpdate() override {
        ++postUpdates;
        Note("PostUpdate");
        // The mode writes its own pose without any blending; smoothing between two modes is left
        // to the manager. The camera is used without a null check, so the manager has to hand it
        // over before the first late update.
        Camera* cam = OrlenCamera.get();
        cam->transform().SetPositionAndRotation(pose, rot);
        cam->fieldOfView = fov;
    }

private:
    void Note(const char* what) {
        if (trace != nullptr) trace->push_back(what);
    }
};

// Another component's frame and late work at the default order.
class Probe : public GameBehaviour {
public:
    std::vector<std::string>* trace = nullptr;

protected:
    // Unlike the mode's note, these calls use the list without a null check, so it must be set
    // before the first frame.
    void Update() override { trace->push_back("Probe.Update"); }
    void LateUpdate() override { trace->push_back("Probe.LateUpdate"); }
};

// Builds a root with a camera and two modes beneath it, but no manager, so that a test can change
// the setup first. The poses are (0, 2, -5) and (10, 4, -5), about 10.2 units apart, which is the
// scale for the distance limits in the blend tests.
class CameraRig : public HeadlessWorld {
protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        // The root gets the name the rig code itself uses, so that whatever is looked up or
        // created under that name lands on this object.
        root = GameObject::Create(CameraInstance::RootName);
        GameObject* camObject = GameObject::Create("Main Camera", root);
        camObject->set_tag(Camera::MainCameraTag);
        camera = camObject->AddComponent<Camera>();
        target = GameObject::Create("Target");
        home = AddMode("Home", Modes::Type::ThirdPersonBig, Vector3{0.0f, 2.0f, -5.0f}, 60.0f);
        fly = AddMode("Fly", Modes::Type::Fly, Vector3{10.0f, 4.0f, -5.0f}, 70.0f);
        fly->rot = Quaternion::Euler(20.0f, 90.0f, 0.0f);
    }
    void TearDown() override {
        // The time scale is global and would leak into the next test. It is restored here and not
        // at the end of a test body, because TearDown also runs after a failed ASSERT has left the
        // body early.
        Time::SetTimeScale(1.0f);
        HeadlessWorld::TearDown();
    }

    PoseMode* AddMode(const char* name, Modes::Type kind, Vector3 pose, float fov) {
        PoseMode* mode = GameObject::Create(name, root)->AddComponent<PoseMode>();
        // The kind, pose and view angle are filled in after the component exists, which is early
        // enough because registration waits for MakeManager.
        mode->kind = kind;
        mode->pose = pose;
        mode->fov = fov;
        return mode;
    }

    // The manager's fields are set before its object becomes active, as the scene builder does.
    CameraManager* MakeManager(bool withTarget = true) {
        GameObject* host = GameObject::Create("CameraManager", root);
        // Switching the host off first holds back the manager's start-up work; switching it on
        // below registers the modes and shows the home mode inside that call, before any frame
        // runs.
        host->SetActive(false);
        CameraManager* made = host->AddComponent<CameraManager>();
        made->OrlenCamera = camera;
        made->ActivateModeOnStart = home;
        if (withTarget) made->CameraTarget = &target->transform();
        host->SetActive(true);
        return made;
    }

    float DistanceTo(Vector3 p) const { return Vector3::Distance(camera->transform().position(), p); }

    // Frames until the finished listeners are told; -1 when not within the limit.
    int FramesUntilFinished(CameraManager* manager, int& calls, int limit) {
        for (int frame = 1; frame <= limit; ++frame) {
            Step();
            if (calls > 0) return frame;
        }
        (void)manager;
        return -1;
    }

    GameObject* root = nullptr;
    GameObject* target = nullptr;
    Camera* camera = nullptr;
    PoseMode* home = nullptr;
    PoseMode* fly = nullptr;
};

TEST_F(CameraRig, RegistersTheModesBesideItAndShowsTheHomeModeAtOnce) {
    std::vector<std::string> trace;
    home->trace = &trace;
    CameraManager* manager = MakeManager();
    EXPECT_EQ(CameraManager::Instance(), manager);
    EXPECT_EQ(manager->GetCurrentCameraMode(), home);
    EXPECT_EQ(manager->GetCameraModeByType(Modes::Type::Fly), fly);
    EXPECT_TRUE(home->gameObject()->activeSelf());
    EXPECT_FALSE(fly->gameObject()->activeSelf());
    EXPECT_EQ(home->Target.get(), &target->transform());
    // The whole list is written during MakeManager: the target comes before Init so that Init can
    // use it, and the object is active before OnActivate. Reset comes last, on a mode that is
    // already set up.
    const std::vector<std::string> activation{"SetCameraTarget", "Init", "OnActivate(active)", "Reset"};
    EXPECT_EQ(trace, activation);

    Step();
    // There is no earlier picture to blend from at creation, so the first frame shows the home
    // pose exactly and the position can be compared without a tolerance.
    EXPECT_FALSE(manager->InTransition());
    EXPECT_EQ(camera->transform().position(), home->pose);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 60.0f);
}

TEST_F(CameraRig, RunsTheInputRecordAndTheModeFirstAndTheLateWorkLast) {
    std::vector<std::string> trace;
    CameraManager* manager = MakeManager();
    ASSERT_NE(manager, nullptr);
    Probe* probe = GameObject::Create("Probe")->AddComponent<Probe>();
    probe->trace = &trace;
    home->trace = &trace;
    Step();  // the probe starts
    trace.clear();
    Step();
    std::vector<std::string> frame;
    for (const std::string& s : trace) {
        // Physics steps are left out because their number per frame varies: a frame of 1/60 s is
        // shorter than a step of 0.02 s, so some frames have none.
        if (s != "FixedStepUpdate") frame.push_back(s);
    }
    // The mode's frame work comes before a component of default order and its late work after it.
    // Other objects thus see this frame's mode state, and the camera is placed once they have
    // finished moving.
    const std::vector<std::string> expected{"GameUpdate", "Probe.Update", "Probe.LateUpdate", "PostUpdate"};
    EXPECT_EQ(frame, expected);
    // One physics step each 0.02 s of frame time.
    trace.clear();
    Step(60);
    int fixed = 0;
    for (const std::string& s : trace) fixed += s == "FixedStepUpdate" ? 1 : 0;
    // Sixty frames are 1 s, and 1 / 0.02 gives 50 steps. One either way is allowed, as time left
    // over from earlier frames shifts the first and last step.
    EXPECT_NEAR(fixed, 50, 1);
    // The input record lives under the rig's root.
    ASSERT_NE(home->InputManager.get(), nullptr);
    EXPECT_EQ(home->InputManager->transform().parent(), &root->transform());
}

TEST_F(CameraRig, SwitchingToTheCurrentModeChangesNothing) {
    CameraManager* manager = MakeManager();
    Step();
    // The request for a fast blend is ignored along with the switch: the flag stays false, and the
    // mode is neither deactivated nor initialised a second time.
    EXPECT_EQ(manager->SetMode(home, true), home);
    EXPECT_FALSE(manager->FastTranslation);
    EXPECT_FALSE(manager->InTransition());
    EXPECT_EQ(home->inits, 1);
    EXPECT_EQ(home->deactivations, 0);
}

struct BlendCase {
    const char* name;
    bool fast;
    // Equals the longest time the manager allows for this kind of blend; the test adds a few
    // frames of tolerance on top.
    float endsWithin;  // seconds
    // The test framework finds this function through the argument's type and prints the case name
    // in a failure instead of the raw bytes of the struct.
    friend void PrintTo(const BlendCase& c, std::ostream* os) { *os << c.name; }
};

class CameraBlend : public CameraRig, public ::testing::WithParamInterface<BlendCase> {};

TEST_P(CameraBlend, StartsFromTheScreenAndEndsInTimeWithOneCall) {
    const BlendCase& c = GetParam();
    CameraManager* manager = MakeManager();
    int calls = 0;
    manager->RegisterTransitionCallback([&calls] { ++calls; });
    // Lets the home pose settle on screen, so the blend has a known starting point.
    Step(3);
    EXPECT_EQ(manager->SetMode(fly, c.fast), fly);
    EXPECT_EQ(manager->FastTranslation, c.fast);
    // The switch itself is immediate: the old mode is deactivated and its object turned off inside
    // SetMode. Only the picture follows over time.
    EXPECT_EQ(home->deactivations, 1);
    EXPECT_FALSE(home->gameObject()->activeSelf());
    EXPECT_TRUE(fly->gameObject()->activeSelf());
    EXPECT_TRUE(manager->InTransition());
    EXPECT_FLOAT_EQ(manager->TransitionSpeed(), c.fast ? 0.2f : 0.5f);
    EXPECT_FLOAT_EQ(manager->TransitionTimeMax(), c.fast ? 0.5f : 1.0f);

    Step();
    // One frame in, the camera is still close to where the old mode had it.
    EXPECT_LT(DistanceTo(home->pose), 1.0f);
    // The modes are about 10.2 units apart, so less than 1 from the old pose and more than 9 from
    // the new one means the blend has barely begun. A jump to the new pose would fail both checks.
    EXPECT_GT(DistanceTo(fly->pose), 9.0f);

    const int frames = FramesUntilFinished(manager, calls, 120);
    ASSERT_GT(frames, 0);
    // One frame was already stepped before the counting began, hence the added 1. The normal blend
    // may take up to 1.05 s and the fast one up to 0.55 s; the lower limit of a quarter of the
    // time catches a blend that is cut short.
    const float seconds = (frames + 1) / 60.0f;
    EXPECT_LE(seconds, c.endsWithin + 3.0f / 60.0f);
    EXPECT_GT(seconds, 0.25f * c.endsWithin);
    EXPECT_FALSE(manager->InTransition());
    EXPECT_LT(DistanceTo(fly->pose), 0.04f);
    EXPECT_NEAR(camera->fieldOfView, 70.0f, 0.01f);
    EXPECT_LT(Quaternion::Angle(camera->transform().rotation(), fly->rot), 0.05f);
    // Another half second shows that the listeners are told once and not in each frame after the
    // end.
    Step(30);
    EXPECT_EQ(calls, 1);
}

// The case name becomes part of the test name, so names have to be unique within the list and made
// of letters and digits only.
INSTANTIATE_TEST_SUITE_P(Blends, CameraBlend,
                         ::testing::Values(BlendCase{"Normal", false, 1.0f}, BlendCase{"Fast", true, 0.5f}),
                         [](const ::testing::TestParamInfo<BlendCase>& info) { return std::string(info.param.name); });

TEST_F(CameraRig, ASwitchMidBlendRestartsFromTheScreenAndOnlyTheLastBlendIsReported) {
    CameraManager* manager = MakeManager();
    int calls = 0;
    manager->RegisterTransitionCallback([&calls] { ++calls; });
    Step();
    manager->SetMode(fly, false);
    Step(15);
    const Vector3 onScreen = camera->transform().position();
    // These two guards make sure the camera really is between the poses after 0.25 s. Without them
    // the test could pass on a blend that had not started or was already over.
    ASSERT_GT(Vector3::Distance(onScreen, home->pose), 0.5f);
    ASSERT_GT(Vector3::Distance(onScreen, fly->pose), 0.5f);
    manager->SetMode(home, false);
    EXPECT_EQ(fly->deactivations, 1);
    // Init runs at each activation, not once per mode: the first call came when the manager was
    // created, the second from this switch back.
    EXPECT_EQ(home->inits, 2);
    Step();
    // Fresh velocities: the first step moves only a little from the pose on screen.
    EXPECT_LT(DistanceTo(onScreen), 0.3f);
    // The blend that was broken off is not reported at the switch; the single call comes when the
    // second one ends.
    EXPECT_EQ(calls, 0);
    ASSERT_GT(FramesUntilFinished(manager, calls, 120), 0);
    Step(30);
    EXPECT_EQ(calls, 1);
    EXPECT_LT(DistanceTo(home->pose), 0.04f);
}

TEST_F(CameraRig, AnUnregisteredListenerIsNotCalled) {
    CameraManager* manager = MakeManager();
    int kept = 0;
    int dropped = 0;
    manager->RegisterTransitionCallback([&kept] { ++kept; });
    // The returned id is the handle for removal, so a caller that wants to unregister later has to
    // keep it. Removing one listener leaves the other in place.
    const int id = manager->RegisterTransitionCallback([&dropped] { ++dropped; });
    manager->UnregisterTransitionCallback(id);
    manager->SetMode(fly, true);
    // Twice the 0.5 s limit of a fast blend, so it has certainly ended by the time the counts are
    // read.
    StepSeconds(1.0f);
    EXPECT_EQ(kept, 1);
    EXPECT_EQ(dropped, 0);
}

TEST_F(CameraRig, APausedFrameSkipsTheLateWorkAndEndsTheBlendThere) {
    CameraManager* manager = MakeManager();
    int calls = 0;
    manager->RegisterTransitionCallback([&calls] { ++calls; });
    Step(2);
    manager->SetMode(fly, false);
    // The pause begins before the blend has had its first frame, so the camera still stands
    // exactly at the home pose and any movement would show.
    Time::SetTimeScale(0.0f);
    Step();
    EXPECT_EQ(fly->postUpdates, 0);
    // A pause ends the blend as far as the listeners are concerned: they are told although the
    // camera has not arrived. Code waiting for the call is therefore not left hanging, but it
    // cannot take the new pose as reached.
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(manager->InTransition());
    EXPECT_EQ(camera->transform().position(), home->pose);
    Time::SetTimeScale(1.0f);
    Step();
    // After the pause the mode's own pose shows without a blend.
    EXPECT_EQ(camera->transform().position(), fly->pose);
    EXPECT_EQ(calls, 1);
}

TEST_F(CameraRig, ResetGoesHomeAndATargetChangeStartsNoBlend) {
    CameraManager* manager = MakeManager();
    Step();
    manager->SetMode(fly, true);
    // The blend has to be over here, or the check that a target change starts none would see the
    // old one still running.
    StepSeconds(1.0f);
    GameObject* other = GameObject::Create("Other");
    manager->SetCameraTarget(&other->transform());
    EXPECT_EQ(fly->Target.get(), &other->transform());
    EXPECT_EQ(manager->CameraTarget.get(), &other->transform());
    EXPECT_FALSE(manager->InTransition());
    manager->ResetCameraMode();
    EXPECT_EQ(manager->GetCurrentCameraMode(), home);
    EXPECT_FALSE(manager->FastTranslation);
    // The home mode was inactive when the target changed and did not need to hear of it then; it
    // is given the manager's current target when it is activated.
    EXPECT_EQ(home->Target.get(), &other->transform());
}

TEST_F(CameraRig, SwitchingToNoModeStopsTheModeWork) {
    CameraManager* manager = MakeManager();
    Step();
    // The null mode is a valid request: the old mode is switched off and no other takes its place,
    // so the frames that follow do no mode work until a real mode is set.
    EXPECT_EQ(manager->SetMode(static_cast<CameraMode*>(nullptr), false), nullptr);
    EXPECT_FALSE(home->gameObject()->activeSelf());
    const int posts = home->postUpdates;
    Step(3);
    EXPECT_EQ(home->postUpdates, posts);
    EXPECT_EQ(manager->SetMode(fly, false), fly);
}

TEST_F(CameraRig, ADisabledManagerRunsNoModeWork) {
    CameraManager* manager = MakeManager();
    Step();
    manager->SetEnabled(false);
    const int posts = home->postUpdates;
    Step(3);
    EXPECT_EQ(home->postUpdates, posts);
    manager->SetEnabled(true);
    Step();
    // Enabling picks up in the next frame with one late update; the three frames missed in between
    // are not made up.
    EXPECT_EQ(home->postUpdates, posts + 1);
}

TEST_F(CameraRig, AnUnregisteredKindIsLoggedAndChangesNothing) {
    CameraManager* manager = MakeManager();
    Step();
    manager->SetMode(fly, true);
    // Two frames are 0.03 s, so the fast blend is still running when the bad request arrives. The
    // checks can then show that neither the blend nor its fast flag is touched.
    Step(2);
    LogCapture log;
    // A failed request returns the current mode, not null, so the return value alone does not tell
    // the caller that the switch was refused.
    EXPECT_EQ(manager->SetMode(Modes::Type::Shop, false), fly);
    EXPECT_TRUE(log.Contains("Camera Manager not contains moode for 'Shop' mode type."));
    EXPECT_TRUE(manager->InTransition());
    EXPECT_TRUE(manager->FastTranslation);
    EXPECT_EQ(fly->inits, 1);
    try {
        // The lookup throws where SetMode and SetDefaultConfiguration only log, so a direct caller
        // has to be ready for the exception. The failure after it is reached only if the call
        // returns; catching by hand also lets the message be compared.
        manager->GetCameraModeByType(Modes::Type::Dead);
        ADD_FAILURE() << "no error for an unregistered kind";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Camera Manager not contains moode for 'Dead' mode type.");
    }
    manager->SetDefaultConfiguration(Modes::Type::Dead, "Aim");
    EXPECT_TRUE(log.Contains("Camera Manager not contains moode for 'Dead' mode type."));
    manager->SetDefaultConfiguration(Modes::Type::Fly, "Sprint");
    EXPECT_EQ(fly->DefaultConfiguration, "Sprint");
    EXPECT_EQ(manager->SetMode(Modes::Type::ThirdPersonBig, false), home);
}

TEST_F(CameraRig, TwoModesOfOneKindKeepTheFirstAndTheRigStillStarts) {
    // Added after the fixture's own fly mode, so it comes second among the children of the root.
    // The first one found keeps the kind.
    PoseMode* second = AddMode("SecondFly", Modes::Type::Fly, Vector3{}, 50.0f);
    LogCapture log;
    CameraManager* manager = MakeManager();
    EXPECT_EQ(log.Count("'Fly' mode type"), 1);
    EXPECT_EQ(manager->GetCameraModeByType(Modes::Type::Fly), fly);
    // The duplicate is switched off as well. Left active, a mode the manager does not know would
    // go on running beside the current one.
    EXPECT_FALSE(second->gameObject()->activeSelf());
    EXPECT_EQ(manager->GetCurrentCameraMode(), home);
}

TEST_F(CameraRig, AMissingTargetIsReplacedByADummy) {
    LogCapture log;
    CameraManager* manager = MakeManager(false);
    EXPECT_TRUE(log.Contains("Empty CameraTarget! Creating dummy one..."));
    // The dummy is an ordinary object found by its name. The manager stores it as its target
    // before the home mode is activated, so the mode never starts without one.
    GameObject* dummy = GameObject::Find("DummyTarget");
    ASSERT_NE(dummy, nullptr);
    EXPECT_EQ(manager->CameraTarget.get(), &dummy->transform());
    EXPECT_EQ(home->Target.get(), &dummy->transform());
}

TEST_F(CameraRig, CameraStatusSwitchesTheCameraObject) {
    CameraManager* manager = MakeManager();
    manager->SetCameraStatus(false);
    EXPECT_FALSE(camera->gameObject()->activeSelf());
    manager->SetCameraStatus(true);
    EXPECT_TRUE(camera->gameObject()->activeSelf());
}

struct FrustumCase {
    const char* name;
    Vector3 point;
    bool inside;
    friend void PrintTo(const FrustumCase& c, std::ostream* os) { *os << c.name; }
};

class CameraFrustum : public CameraRig, public ::testing::WithParamInterface<FrustumCase> {};

// The camera at the origin looks along +Z; its near plane lies at z = 0.3.
TEST_P(CameraFrustum, TheTestedBoxReachesFiveCentimetresAroundThePoint) {
    CameraManager* manager = MakeManager();
    // The planes are set here so that the cases rest on known values. No frame is stepped after
    // the camera is placed, because the home mode's late work would move it away again.
    camera->nearClipPlane = 0.3f;
    camera->farClipPlane = 100.0f;
    camera->transform().SetPositionAndRotation(Vector3{}, Quaternion::identity());
    EXPECT_EQ(manager->IsInCameraFrustrum(GetParam().point), GetParam().inside);
}

// The box reaches 0.05 from the point. At z = 0.26 it extends to 0.31, past the near plane at 0.3,
// and counts as inside; at 0.1 it ends at 0.15. At the far plane, 100.04 reaches back to 99.99,
// while 100.2 only gets to 100.15.
INSTANTIATE_TEST_SUITE_P(Points, CameraFrustum,
                         ::testing::Values(FrustumCase{"InFront", Vector3{0.0f, 0.0f, 10.0f}, true},
                                           FrustumCase{"NearPlaneOutBy4cm", Vector3{0.0f, 0.0f, 0.26f}, true},
                                           FrustumCase{"NearPlaneOutBy20cm", Vector3{0.0f, 0.0f, 0.1f}, false},
                                           FrustumCase{"FarPlaneOutBy4cm", Vector3{0.0f, 0.0f, 100.04f}, true},
                                           FrustumCase{"FarPlaneOutBy20cm", Vector3{0.0f, 0.0f, 100.2f}, false},
                                           FrustumCase{"Behind", Vector3{0.0f, 0.0f, -5.0f}, false}),
                         [](const ::testing::TestParamInfo<FrustumCase>& info) { return std::string(info.param.name); });

TEST_F(CameraRig, OrthographicViewTakesHalfTheDistanceToTheLookPoint) {
    MakeManager();
    Step();
    // Eight units ahead of the camera, which stands at the home pose after the step; half of that
    // gives the expected size of 4.
    home->cameraTarget = home->pose + Vector3{0.0f, 0.0f, 8.0f};
    home->EnableOrthoCamera(true);
    EXPECT_TRUE(home->IsOrthoCamera());
    EXPECT_FLOAT_EQ(camera->orthographicSize, 4.0f);
    // At this distance a fresh calculation would give 1. The size staying at 4 shows that it is
    // taken only when the projection changes.
    home->cameraTarget = home->pose + Vector3{0.0f, 0.0f, 2.0f};
    home->EnableOrthoCamera(true);  // already orthographic: nothing changes
    EXPECT_FLOAT_EQ(camera->orthographicSize, 4.0f);
    home->EnableOrthoCamera(false);
    EXPECT_FALSE(home->IsOrthoCamera());
}

// O and Tab are developer keys: a player's keyboard never flips the projection or opens the tuning
// window; with the developer keys on, each press toggles once.
TEST_F(CameraRig, DeveloperKeysFlipTheProjectionAndTheTuningWindow) {
    MakeManager();
    Step();
    // Each press is a key-down, a frame, a key-up and another frame. The frame after the release
    // matters: without it the next press of the same key would not be seen as new.
    const auto press = [this](KeyCode key) {
        InputEvent e;
        e.type = InputEvent::Type::KeyDown;
        e.key = key;
        InputEventSink::Feed(e);
        Step();
        e.type = InputEvent::Type::KeyUp;
        InputEventSink::Feed(e);
        Step();
    };
    press(KeyCode::O);
    press(KeyCode::Tab);
    // Checked before the developer keys are turned on, so the same presses serve as the
    // counterpart to those below.
    EXPECT_FALSE(home->IsOrthoCamera());
    EXPECT_FALSE(home->EnableLiveGUI);

    InputDevices::SetDeveloperKeys(true);
    press(KeyCode::O);
    EXPECT_TRUE(home->IsOrthoCamera());
    press(KeyCode::Tab);
    EXPECT_TRUE(home->EnableLiveGUI);
    press(KeyCode::Tab);
    EXPECT_FALSE(home->EnableLiveGUI);
    // The switch is static and outlives the test's world, so it is turned off again for the tests
    // that follow.
    InputDevices::SetDeveloperKeys(false);
}

TEST_F(CameraRig, TheHeadPointUsesTheCollisionOffsetOrTheCrouchHeight) {
    GameObject* collisionObject = GameObject::Create("CameraCollision", root);
    // The offsets come from this configuration, which has to be in place before the manager starts
    // and the home mode picks up its collision component.
    collisionObject->AddComponent<CollisionConfig>();
    collisionObject->AddComponent<CameraCollision>();
    target->transform().SetPosition(Vector3{1.0f, 0.5f, 2.0f});
    MakeManager();
    ASSERT_NE(home->collision.get(), nullptr);
    ASSERT_NE(home->InputManager.get(), nullptr);
    const Vector3 standing = home->GetTargetHeadPos();
    EXPECT_NEAR(standing.x, 1.0f, 1e-5f);
    // The standing offset is 1.6 above the target's own height of 0.5, so the head is at 2.1.
    EXPECT_NEAR(standing.y, 0.5f + 1.6f, 1e-5f);
    EXPECT_NEAR(standing.z, 2.0f, 1e-5f);

    // A reference into the input record, so writing to it changes what the mode reads. No frame is
    // stepped while it is altered, since an update of the record could overwrite the values.
    Input& crouch = home->InputManager->GetInput(InputType::Crouch);
    crouch.Value = true;
    // The crouch value counts only while the input is marked valid. With the value set but not
    // valid, the head stays at standing height; with both set it drops to 0.5 + 1.2 = 1.7.
    crouch.Valid = false;
    EXPECT_NEAR(home->GetTargetHeadPos().y, 0.5f + 1.6f, 1e-5f);
    crouch.Valid = true;
    EXPECT_NEAR(home->GetTargetHeadPos().y, 0.5f + 1.2f, 1e-5f);
    crouch.Value = false;
    EXPECT_NEAR(home->GetTargetHeadPos().y, 0.5f + 1.6f, 1e-5f);

    // Without a target the look point is the base.
    home->Target = nullptr;
    home->cameraTarget = Vector3{0.0f, 3.0f, 0.0f};
    // The offset is added in the same way to the substitute base: 3 + 1.6 = 4.6.
    EXPECT_NEAR(home->GetTargetHeadPos().y, 3.0f + 1.6f, 1e-5f);
}

}  // namespace
}  // namespace vc
