// Cost of one headless frame with a typical idle load: pooled objects that override nothing and
// objects with an Update. Goal: well under 50 us per frame.
#include <benchmark/benchmark.h>

#include "allocation_counter.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/prelude.h"

namespace {

struct IdlePart : engine::GameBehaviour {};

struct Ticker : engine::GameBehaviour {
    float acc = 0.0f;
    void Update() override { acc += engine::Time::deltaTime(); }
};

void BM_EmptyFrame(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    engine::Runtime runtime;
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        engine::GameObject::Create("idle")->AddComponent<IdlePart>();
        engine::GameObject::Create("ticker")->AddComponent<Ticker>();
    }
    runtime.Step();
    {
        bench::AllocationsPerIteration allocations(state);
        for (auto _ : state) runtime.Step();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EmptyFrame)->Arg(100)->Arg(1000);

}  // namespace
