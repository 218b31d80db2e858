// Cost of taking one object from a warm pool and giving it back (goal: at most 2 us per pair).
#include <benchmark/benchmark.h>

#include "engine/core/runtime.h"
#include "engine/prelude.h"
#include "framework/pool/i_initable.h"
#include "framework/pool/pool_manager.h"

namespace {

class BenchInitable : public vc::GameBehaviour, public vc::IInitable {
public:
    void Init() override { ++inits; }
    void DeInit() override { ++deinits; }
    int inits = 0;
    int deinits = 0;
};

class BenchWeapon : public vc::GameBehaviour, public vc::IInitable {
public:
    void Init() override { ready = true; }
    void DeInit() override { ready = false; }
    bool ready = false;
};

// Plain parts of a pooled character: each its own type, as a real template's are.
template <int N>
class BenchPart : public vc::GameBehaviour {
public:
    float value = static_cast<float>(N);
};

// Ten components besides the transforms: two that the pool initialises, eight plain ones.
constexpr int kTemplateComponents = 10;

void BM_PoolTakeAndReturn(benchmark::State& state) {
    engine::Runtime runtime;
    vc::PoolManager* pool = engine::GameObject::Create("PoolManager")->AddComponent<vc::PoolManager>();
    engine::GameObject* prefab = engine::GameObject::CreateTemplate("Pedestrian");
    prefab->AddComponent<BenchInitable>();
    prefab->AddComponent<BenchWeapon>();
    prefab->AddComponent<BenchPart<0>>();
    prefab->AddComponent<BenchPart<1>>();
    prefab->AddComponent<BenchPart<2>>();
    prefab->AddComponent<BenchPart<3>>();
    engine::GameObject* child = engine::GameObject::CreateTemplate("Body");
    child->transform().SetParent(&prefab->transform());
    child->AddComponent<BenchPart<4>>();
    child->AddComponent<BenchPart<5>>();
    child->AddComponent<BenchPart<6>>();
    child->AddComponent<BenchPart<7>>();
    const auto added = prefab->GetComponentsInChildren<vc::GameBehaviour>(true).size();
    if (added != static_cast<size_t>(kTemplateComponents)) {
        state.SkipWithError("the template does not carry ten components");
        return;
    }
    // Warm: the pool exists and the map nodes for one use are made.
    pool->ReturnToPool(pool->GetFromPool(prefab));

    const engine::Vector3 where{10.0f, 0.0f, -4.0f};
    for (auto _ : state) {
        engine::GameObject* taken = pool->GetFromPool(prefab, where, engine::Quaternion::identity());
        benchmark::DoNotOptimize(taken);
        pool->ReturnToPool(taken);
    }
}
BENCHMARK(BM_PoolTakeAndReturn);

}  // namespace
