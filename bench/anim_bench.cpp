// One evaluation of the procedural humanoid's animator as the player runs: damped parameters set,
// the stride posed on every bone, root motion taken by a component and the look-at of the spine and
// head set in the look-at pass. Goal (Release): at most 10 us median, no allocation.
#include <benchmark/benchmark.h>

#include <memory>

#include "allocation_counter.h"
#include "content/humanoid/humanoid_controller.h"
#include "content/humanoid/humanoid_rig.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/prelude.h"

namespace {

using namespace vc;

// Stands for the locomotion component: it reads the root motion and aims the head.
class RunnerHooks : public GameBehaviour {
public:
    void OnAnimatorMove() override {
        auto* animator = GetComponent<Animator>();
        velocity = animator->velocity();
        transform().SetRotation(animator->rootRotation());
    }
    void OnAnimatorIK(int) override {
        auto* animator = GetComponent<Animator>();
        animator->SetLookAtWeight(1.0f, 0.2f, 2.5f, 0.0f, 0.5f);
        animator->SetLookAtPosition(transform().position() + Vector3{30.0f, 1.5f, 100.0f});
    }
    Vector3 velocity{};
};

void BM_HumanoidAnimatorEvaluate(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    auto runtime = std::make_unique<Runtime>();
    GameObject* body = GameObject::Create("Player");
    humanoid::BuildHumanoid(*body);
    auto* animator = body->AddComponent<Animator>();
    humanoid::SetUpHumanoidAnimator(*animator);
    auto* hooks = body->AddComponent<RunnerHooks>();
    const int forward = Animator::StringToHash("Forward");
    const int turn = Animator::StringToHash("Turn");
    const int jumpLeg = Animator::StringToHash("JumpLeg");
    constexpr float kDt = 1.0f / 60.0f;
    for (int i = 0; i < 30; ++i) animator->Evaluate(kDt);
    {
        bench::AllocationsPerIteration allocations(state);
        for (auto _ : state) {
            animator->SetFloat(forward, 0.8f, 0.1f, kDt);
            animator->SetFloat(turn, 0.2f, 0.1f, kDt);
            animator->SetFloat(jumpLeg, 0.8f);
            animator->Evaluate(kDt);
        }
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["speed"] = hooks->velocity.Magnitude();
}
BENCHMARK(BM_HumanoidAnimatorEvaluate)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
