#pragma once
// What the physics and render benchmarks set up alike: a runtime with a crowd of bodies that settles
// before timing starts, and a timed loop that draws the scene a builder made from the main camera
// through the shared off-screen GL display.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "allocation_counter.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/gl_renderer.h"
#include "support/offscreen_display.h"

namespace bench {

// A fresh runtime for a physics benchmark; the static world is built on it before AddBodies.
struct PhysicsBenchWorld {
    std::unique_ptr<engine::Runtime> runtime;
    std::vector<engine::Rigidbody*> movers;

    PhysicsBenchWorld() {
        engine::Log::SetConsoleEnabled(false);
        runtime = std::make_unique<engine::Runtime>();
    }

    // 50 bodies at place(i): 30 boxes and 10 upright capsules at rest, then 10 boxes that Step keeps
    // moving; then 300 steps so everything settles and the resting ones fall asleep.
    template <class Place>
    void AddBodies(Place place) {
        using namespace engine;
        for (int i = 0; i < 50; ++i) {
            GameObject* g = GameObject::Create("body");
            g->transform().SetPosition(place(i));
            const bool capsule = i >= 30 && i < 40;
            if (capsule) {
                auto* c = g->AddComponent<CapsuleCollider>();
                c->SetRadius(0.3f);
                c->SetHeight(1.8f);
            } else {
                g->AddComponent<BoxCollider>();
            }
            Rigidbody* rb = g->AddComponent<Rigidbody>();
            if (capsule) rb->SetConstraints(RigidbodyConstraints::FreezeRotation);
            if (i >= 40) movers.push_back(rb);
        }
        for (int i = 0; i < 300; ++i) runtime->physicsStep.Invoke();
    }

    // One physics step with the movers kept sliding along +X at the given speed.
    void Step(float speedX) {
        for (engine::Rigidbody* rb : movers) rb->SetVelocity({speedX, rb->velocity().y, 0.0f});
        runtime->physicsStep.Invoke();
    }
};

// Times one frame of what build(runtime) made, drawn from Camera::main() at 1280 x 720; the first
// frame, which uploads the meshes, is left out. Reports fps, draw calls, triangles and objects drawn,
// and returns the last frame's stats; skips where no GL context can be made.
template <class Build>
engine::RenderStats RunRenderBench(benchmark::State& state, Build build) {
    using namespace engine;
    Log::SetConsoleEnabled(false);
    OffscreenDisplay& d = SharedOffscreenDisplay(1280, 720);
    if (!d.renderer) {
        state.SkipWithError("no GL context can be made here");
        return {};
    }
    Runtime runtime;
    Renderer::SetCurrent(d.renderer.get());
    build(runtime);
    d.renderer->RenderFrame(Camera::main(), 0.0f);
    d.renderer->Finish();
    {
        AllocationsPerIteration allocations(state);
        for (auto _ : state) {
            d.renderer->RenderFrame(Camera::main(), 0.0f);
            d.renderer->Finish();
        }
    }
    const RenderStats stats = d.renderer->stats();
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["drawCalls"] = stats.drawCalls;
    state.counters["triangles"] = static_cast<double>(stats.triangles);
    state.counters["objectsDrawn"] = stats.objectsDrawn;
    Renderer::SetCurrent(nullptr);
    return stats;
}

}  // namespace bench
