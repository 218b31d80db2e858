// State hooks that destroy their animator's object at once: the animator finishes its step over its
// own hooks and transitions first, and the object is gone when the step returns.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "engine/anim/animator.h"
#include "engine/prelude.h"
#include "support/headless_world.h"

namespace engine {
namespace {

enum class When { Enter, Update, Exit };

class Demolisher : public StateMachineBehaviourOf<Demolisher> {
public:
    explicit Demolisher(When w) : when(w) {}
    void OnStateEnter(Animator& a, const AnimatorStateInfo&, int) override { At(When::Enter, a); }
    void OnStateUpdate(Animator& a, const AnimatorStateInfo&, int) override { At(When::Update, a); }
    void OnStateExit(Animator& a, const AnimatorStateInfo&, int) override { At(When::Exit, a); }

private:
    void At(When w, Animator& a) {
        if (w == when) Object::DestroyImmediate(a.gameObject());
    }
    When when;
};

struct HookCase {
    const char* name;
    When when;
};

void PrintTo(const HookCase& c, std::ostream* os) {
    *os << c.name;
}

class DestroyInStateHook : public HeadlessWorld, public ::testing::WithParamInterface<HookCase> {};

TEST_P(DestroyInStateHook, TheObjectGoesAfterTheStep) {
    // Idle (0.1 s) -> Run once its play is over; the second hook on Idle runs after the destroying one.
    auto c = std::make_shared<AnimatorController>("Wreck");
    const int idle = c->AddState("Idle", 0.1f);
    const int run = c->AddState("Run");
    c->AddBehaviour<Demolisher>(idle, GetParam().when);
    c->AddBehaviour<Demolisher>(idle, GetParam().when);
    c->AddTransition(idle, run).hasExitTime = true;
    GameObject* body = GameObject::Create("Body");
    body->AddComponent<Animator>()->SetController(c);
    const Ref<GameObject> bodyRef(body);

    for (int i = 0; i < 30 && bodyRef; ++i) Step();
    EXPECT_FALSE(bodyRef);
}

INSTANTIATE_TEST_SUITE_P(Hooks, DestroyInStateHook,
                         ::testing::Values(HookCase{"Enter", When::Enter}, HookCase{"Update", When::Update},
                                           HookCase{"Exit", When::Exit}),
                         [](const ::testing::TestParamInfo<HookCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace engine
