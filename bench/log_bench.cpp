// Cost of a headless frame while one component fails in every Update, beside 100 that tick: the log
// writes the failure once a second and leaves the repeats out without allocating (allocs reads 0).
#include <benchmark/benchmark.h>

#include "allocation_counter.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/prelude.h"

namespace {

struct Tick : engine::GameBehaviour {
    float acc = 0.0f;
    void Update() override { acc += engine::Time::deltaTime(); }
};

// Throws what carries no text of its own, so the frame's only text is the log's.
struct Failing : engine::GameBehaviour {
    void Update() override { throw 1; }
};

void BM_FrameWithAFailingComponent(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    engine::Runtime runtime;
    for (int i = 0; i < 100; ++i) engine::GameObject::Create("ticker")->AddComponent<Tick>();
    engine::GameObject::Create("failing")->AddComponent<Failing>();
    // The first failure is written and the line's buffer has grown.
    runtime.StepFrames(2);
    {
        bench::AllocationsPerIteration allocations(state);
        for (auto _ : state) runtime.Step();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FrameWithAFailingComponent);

}  // namespace
