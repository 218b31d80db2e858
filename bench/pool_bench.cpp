// Cost of taking one object from a warm pool and giving it back (goal: at most 2 us per pair).
#include <benchmark/benchmark.h>

#include "engine/prelude.h"
#include "framework/i_initable.h"
#include "framework/pool_manager.h"

namespace {

class BenchInitable : public vc::MonoBehaviour, public vc::IInitable {
public:
    void Init() override { ++inits; }
    void DeInit() override { ++deinits; }
    int inits = 0;
    int deinits = 0;
};

void BM_PoolTakeAndReturn(benchmark::State& state) {
    engine::Runtime runtime;
    vc::PoolManager* pool = engine::GameObject::Create("PoolManager")->AddComponent<vc::PoolManager>();
    engine::GameObject* prefab = engine::GameObject::CreateTemplate("Pedestrian");
    prefab->AddComponent<BenchInitable>();
    engine::GameObject* child = engine::GameObject::CreateTemplate("Body");
    child->transform().SetParent(&prefab->transform());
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
