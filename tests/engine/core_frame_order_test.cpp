// The frame's written order: each system runs in its named step and the steps come in the order
// the Runtime lists; components may order LateUpdate apart from the rest; the UI's list is ready
// before the frame is drawn, however the display and the UI were wired.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/physics/physics.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/prelude.h"
#include "engine/render/null_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_system.h"
#include "support/headless_world.h"

using namespace engine;

namespace {

// Which step each hook first ran in, and every step the hooks saw, frame by frame.
struct StepLog {
    std::map<std::string, FrameStep> first;
    std::vector<std::pair<int, FrameStep>> seen;
    void Note(const std::string& hook) {
        const FrameStep step = Runtime::Current()->frameStep();
        first.emplace(hook, step);
        seen.emplace_back(Time::frameCount(), step);
    }
};

StepLog* g_steps = nullptr;

Routine AfterFixedStep() {
    co_await WaitForFixedUpdate{};
    g_steps->Note("fixed-step routine");
}
Routine NextFrameRoutine() {
    co_await NextFrame{};
    g_steps->Note("frame routine");
}
Routine EndOfFrameRoutine() {
    co_await WaitForEndOfFrame{};
    g_steps->Note("end-of-frame routine");
}

// A body that falls into a trigger lying on a floor: its first contacts and trigger entry come in a
// fixed step of a later frame.
class Hooks : public GameBehaviour {
public:
    Hooks() { RegisterInvocable("Delayed", &Hooks::Delayed); }
    void Start() override { g_steps->Note("Start"); }
    void FixedUpdate() override { g_steps->Note("FixedUpdate"); }
    void Update() override { g_steps->Note("Update"); }
    void LateUpdate() override { g_steps->Note("LateUpdate"); }
    void OnCollisionEnter(const Collision&) override { g_steps->Note("OnCollisionEnter"); }
    void OnTriggerEnter(Collider*) override { g_steps->Note("OnTriggerEnter"); }
    void Delayed() { g_steps->Note("delayed call"); }
};

struct Doomed : GameBehaviour {
    void OnDestroy() override { g_steps->Note("OnDestroy"); }
};

// Shows the UI and notes the step its list arrives in.
class UiRenderer : public NullRenderer {
public:
    UiRenderer() : NullRenderer(1920, 1080) {}
    bool drawsUi() const override { return true; }
    void SubmitUi(const UiDrawList&) override {
        ++submits;
        if (g_steps != nullptr) g_steps->Note("SubmitUi");
    }
    int submits = 0;
};

class FrameOrder : public HeadlessWorld {
protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        g_steps = &steps;
        Renderer::SetCurrent(&renderer);
    }
    void TearDown() override {
        HeadlessWorld::TearDown();
        Renderer::SetCurrent(nullptr);
        g_steps = nullptr;
    }

    // Everything that has a step of its own: set up before the first frame, the rest asked for after it.
    void RunScenario() {
        GameObject* floor = GameObject::Create("floor");
        floor->AddComponent<BoxCollider>()->SetSize({20, 1, 20});
        GameObject* zone = GameObject::Create("zone");
        zone->transform().SetPosition({0, 1, 0});
        zone->AddComponent<BoxCollider>()->SetIsTrigger(true);
        GameObject* body = GameObject::Create("body");
        body->transform().SetPosition({0, 1.2f, 0});
        body->AddComponent<BoxCollider>();
        body->AddComponent<Rigidbody>();
        Hooks* hooks = body->AddComponent<Hooks>();
        Doomed* doomed = GameObject::Create("doomed")->AddComponent<Doomed>();
        runtime->frameBegin.Add([] { g_steps->Note("frameBegin"); });
        runtime->renderFrame.Add([] { g_steps->Note("renderFrame"); });
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        GameObject* image = GameObject::Create("image", canvas);
        image->AddComponent<RectTransform>();
        image->AddComponent<Image>();
        SceneManager::RegisterScene("Extra", [] { g_steps->Note("scene builder"); });
        EXPECT_EQ(runtime->frameStep(), FrameStep::None) << "between frames";
        Step();
        hooks->StartCoroutine(AfterFixedStep());
        hooks->StartCoroutine(NextFrameRoutine());
        hooks->StartCoroutine(EndOfFrameRoutine());
        hooks->Invoke("Delayed", 0.0f);
        SceneManager::LoadScene("Extra", LoadSceneMode::Additive);
        Object::Destroy(doomed);
        Step(30);
        EXPECT_EQ(runtime->frameStep(), FrameStep::None);
    }

    StepLog steps;
    UiRenderer renderer;
};

TEST_F(FrameOrder, EachSystemRunsInItsNamedStep) {
    RunScenario();
    const struct {
        const char* hook;
        FrameStep step;
    } expected[] = {
        {"frameBegin", FrameStep::Input},
        {"Start", FrameStep::Start},
        {"FixedUpdate", FrameStep::FixedUpdate},
        {"OnCollisionEnter", FrameStep::Contacts},
        {"OnTriggerEnter", FrameStep::Contacts},
        {"fixed-step routine", FrameStep::FixedRoutines},
        {"Update", FrameStep::Update},
        {"delayed call", FrameStep::DelayedCalls},
        {"frame routine", FrameStep::Routines},
        {"LateUpdate", FrameStep::LateUpdate},
        {"SubmitUi", FrameStep::Ui},
        {"renderFrame", FrameStep::Render},
        {"end-of-frame routine", FrameStep::EndOfFrame},
        {"scene builder", FrameStep::SceneLoads},
        {"OnDestroy", FrameStep::Destruction},
    };
    for (const auto& e : expected) {
        SCOPED_TRACE(e.hook);
        ASSERT_EQ(steps.first.count(e.hook), 1u) << "never ran";
        EXPECT_EQ(Runtime::FrameStepName(steps.first[e.hook]), Runtime::FrameStepName(e.step));
    }
}

TEST_F(FrameOrder, StepsComeInTheWrittenOrder) {
    RunScenario();
    const auto order = Runtime::FrameOrder();
    auto place = [&order](FrameStep s) { return std::find(order.begin(), order.end(), s) - order.begin(); };
    // A 1/60 s frame holds at most one 0.02 s fixed step, so within a frame the steps only go forward.
    for (std::size_t i = 1; i < steps.seen.size(); ++i) {
        const auto& [frame, step] = steps.seen[i];
        const auto& [lastFrame, lastStep] = steps.seen[i - 1];
        if (frame != lastFrame) continue;
        EXPECT_GE(place(step), place(lastStep)) << "frame " << frame << ": " << Runtime::FrameStepName(step)
                                                << " after " << Runtime::FrameStepName(lastStep);
    }
}

// An interpolated body: the fixed steps see its true pose, the frame from Update on its drawn one,
// written in the Interpolation step between them.
struct PoseReads : GameBehaviour {
    void FixedUpdate() override {
        const Rigidbody* rb = GetComponent<Rigidbody>();
        fixedAtTruePose = fixedAtTruePose && transform().position() == rb->position();
    }
    void Update() override {
        const Rigidbody* rb = GetComponent<Rigidbody>();
        updateSawDrawnPose = updateSawDrawnPose || !(transform().position() == rb->position());
    }
    bool fixedAtTruePose = true;
    bool updateSawDrawnPose = false;
};

TEST_F(FrameOrder, InterpolatedPosesAreDrawnAfterTheFixedStepsAndBeforeUpdate) {
    const auto order = Runtime::FrameOrder();
    auto place = [&order](FrameStep s) { return std::find(order.begin(), order.end(), s) - order.begin(); };
    EXPECT_GT(place(FrameStep::Interpolation), place(FrameStep::FixedRoutines));
    EXPECT_LT(place(FrameStep::Interpolation), place(FrameStep::Update));
    EXPECT_EQ(Runtime::FrameStepName(FrameStep::Interpolation), "Interpolation");

    GameObject* body = GameObject::Create("body");
    body->AddComponent<BoxCollider>();
    auto* rb = body->AddComponent<Rigidbody>();
    rb->SetInterpolation(RigidbodyInterpolation::Interpolate);
    auto* reads = body->AddComponent<PoseReads>();
    Step(30);
    EXPECT_TRUE(reads->fixedAtTruePose);
    EXPECT_TRUE(reads->updateSawDrawnPose) << "a falling body is drawn between its physics poses";
}

// Records Update and LateUpdate into one list.
std::vector<std::string> g_calls;

struct Ordered : GameBehaviour {
    Ordered(std::string id, int order, std::optional<int> lateOrder) : id(std::move(id)) {
        executionOrder = order;
        lateUpdateOrder = lateOrder;
    }
    void Update() override { g_calls.push_back(id + ".Update"); }
    void LateUpdate() override { g_calls.push_back(id + ".LateUpdate"); }
    std::string id;
};

TEST_F(FrameOrder, ALateUpdateOrderSortsLateUpdateAlone) {
    g_calls.clear();
    // First in the frame, last after it: the camera rig's shape.
    GameObject::Create("rig")->AddComponent<Ordered>("rig", -100, 1000);
    GameObject::Create("a")->AddComponent<Ordered>("a", 0, std::nullopt);
    GameObject::Create("b")->AddComponent<Ordered>("b", 5, -5);
    Step();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"rig.Update", "a.Update", "b.Update", "b.LateUpdate",
                                                 "a.LateUpdate", "rig.LateUpdate"}));
    // Enabled again, it joins LateUpdate at its own order once more.
    Ordered* rig = GameObject::Find("rig")->GetComponent<Ordered>();
    rig->SetEnabled(false);
    rig->SetEnabled(true);
    g_calls.clear();
    Step();
    EXPECT_EQ(g_calls.front(), "rig.Update");
    EXPECT_EQ(g_calls.back(), "rig.LateUpdate");
}

// The display's drawing and the UI's list, wired in either order.
enum class Wiring { DisplayFirst, UiFirst };

class UiWiring : public FrameOrder, public ::testing::WithParamInterface<Wiring> {};

TEST_P(UiWiring, TheListIsReadyBeforeTheFrameIsDrawn) {
    std::vector<int> listsWhenDrawn;
    auto display = [&] { runtime->renderFrame.Add([&] { listsWhenDrawn.push_back(renderer.submits); }); };
    if (GetParam() == Wiring::DisplayFirst) display();
    UiSystem::Install();
    if (GetParam() == Wiring::UiFirst) display();
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* image = GameObject::Create("image", canvas);
    image->AddComponent<RectTransform>();
    image->AddComponent<Image>();
    Step();
    image->SetActive(false);
    Step();
    EXPECT_EQ(listsWhenDrawn, (std::vector<int>{1, 2})) << "each frame is drawn with the list made for it";
}

INSTANTIATE_TEST_SUITE_P(Orders, UiWiring, ::testing::Values(Wiring::DisplayFirst, Wiring::UiFirst),
                         [](const ::testing::TestParamInfo<Wiring>& info) {
                             return info.param == Wiring::DisplayFirst ? "DisplayFirst" : "UiFirst";
                         });

}  // namespace
