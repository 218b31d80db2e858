// What a Runtime owns starts afresh with the next one: the clock, the handles, the physics settings
// and the layer names. Nothing set under one Runtime leaks into a later one.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>

#include "engine/physics/physics.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/prelude.h"
#include "engine/render/null_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"

using namespace engine;

namespace {

struct StateCase {
    const char* name;
    // Changes the setting under the first Runtime.
    std::function<void(Runtime&)> change;
    // Whether the current Runtime holds the built-in value.
    std::function<bool()> fresh;
};

void PrintTo(const StateCase& c, std::ostream* os) {
    *os << c.name;
}

class RuntimeState : public ::testing::TestWithParam<StateCase> {};

TEST_P(RuntimeState, ANewRuntimeStartsWithTheBuiltInValue) {
    {
        Runtime first;
        ASSERT_TRUE(GetParam().fresh()) << "a first Runtime starts with the built-in value";
        GetParam().change(first);
        ASSERT_FALSE(GetParam().fresh()) << "the change took";
    }
    Runtime second;
    EXPECT_TRUE(GetParam().fresh());
}

const StateCase kStateCases[] = {
    {"TimeScale", [](Runtime&) { Time::SetTimeScale(0.5f); }, [] { return Time::timeScale() == 1.0f; }},
    {"FixedStep", [](Runtime&) { Time::SetFixedDeltaTime(0.05f); },
     [] { return Time::fixedDeltaTime() == 0.02f; }},
    {"Clock", [](Runtime& r) { r.StepFrames(5); },
     [] { return Time::frameCount() == 0 && Time::time() == 0.0f; }},
    {"Gravity",
     [](Runtime&) {
         Physics::SetGravity({0, -1, 0});
     },
     [] {
         return Physics::gravity() == Vector3{0.0f, -9.81f, 0.0f};
     }},
    {"CollisionMatrix", [](Runtime&) { Physics::IgnoreLayerCollision(8, 9); },
     [] { return !Physics::GetIgnoreLayerCollision(8, 9); }},
    {"QueriesHitTriggers", [](Runtime&) { Physics::SetQueriesHitTriggers(false); },
     [] { return Physics::queriesHitTriggers(); }},
    {"LayerNames", [](Runtime&) { LayerMask::SetLayerName(20, "Test"); },
     [] { return LayerMask::NameToLayer("Test") == -1 && LayerMask::LayerToName(20).empty(); }},
};

INSTANTIATE_TEST_SUITE_P(Settings, RuntimeState, ::testing::ValuesIn(kStateCases),
                         [](const ::testing::TestParamInfo<StateCase>& info) {
                             return std::string(info.param.name);
                         });

// A handle kept past its Runtime (in a static, say) must never reach an object of a later one, though
// the later one hands out the same slots again.
TEST(RuntimeHandles, ARefKeptFromAnEarlierRuntimeReadsNull) {
    Ref<GameObject> kept;
    {
        Runtime first;
        GameObject::Create("first");
        kept = GameObject::Create("kept");
        ASSERT_NE(kept.get(), nullptr);
    }
    Runtime second;
    for (int i = 0; i < 8; ++i) GameObject::Create("second");
    EXPECT_EQ(kept.get(), nullptr);
}

// The physics world of each Runtime takes its settings: a matrix set under one does not keep two
// layers apart under the next.
TEST(RuntimePhysics, EachWorldCollidesByItsOwnMatrix) {
    auto dropOnFloor = [] {
        GameObject* floor = GameObject::Create("floor");
        floor->set_layer(8);
        floor->AddComponent<BoxCollider>()->SetSize({10, 1, 10});
        GameObject* box = GameObject::Create("box");
        box->set_layer(9);
        box->transform().SetPosition({0, 2, 0});
        box->AddComponent<BoxCollider>();
        box->AddComponent<Rigidbody>();
        return box;
    };
    {
        Runtime first;
        Physics::IgnoreLayerCollision(8, 9);
        GameObject* box = dropOnFloor();
        first.StepSeconds(2.0f);
        ASSERT_LT(box->transform().position().y, 0.0f) << "falls through where the layers are apart";
    }
    Runtime second;
    GameObject* box = dropOnFloor();
    second.StepSeconds(2.0f);
    EXPECT_NEAR(box->transform().position().y, 1.0f, 0.05f);
}

// The UI lays out again only when its change stamps moved from the ones it last laid out at: a new
// Runtime's counters never meet an earlier one's, so the same UI built again is laid out again.
TEST(RuntimeUi, TheSameUiBuiltUnderANewRuntimeIsLaidOut) {
    NullRenderer screen(1920, 1080);
    Renderer::SetCurrent(&screen);
    auto build = [] {
        GameObject* root = GameObject::Create("Canvas");
        root->AddComponent<Canvas>();
        auto* panel = GameObject::Create("panel", root)->AddComponent<RectTransform>();
        panel->SetAnchors({0, 0}, {0, 0});
        panel->SetPivot({0, 0});
        panel->SetAnchoredPosition({100, 100});
        panel->SetSizeDelta({500, 100});
        panel->gameObject()->AddComponent<HorizontalLayoutGroup>();
        auto* kid = GameObject::Create("kid", panel->gameObject())->AddComponent<RectTransform>();
        kid->SetSizeDelta({50, 40});
        return kid;
    };
    {
        Runtime first;
        ASSERT_FLOAT_EQ(build()->screenRect().x, 100.0f) << "the row puts its child at its left edge";
    }
    {
        Runtime second;
        EXPECT_FLOAT_EQ(build()->screenRect().x, 100.0f);
    }
    Renderer::SetCurrent(nullptr);
}

}  // namespace
