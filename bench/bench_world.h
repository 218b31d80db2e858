#pragma once
// What the physics and render benchmarks set up alike: a runtime with a crowd of bodies that settles
// before timing starts, and a timed loop that draws the scene a builder made from the main camera
// through the shared off-screen GL display (the renderer alone, or whole frames with the UI).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "allocation_counter.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_system.h"
#include "engine/render/camera.h"
#include "engine/render/gl_renderer.h"
#include "engine/render/ui_draw_list.h"
#include "engine/ui/ui_system.h"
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
        for (int i = 0; i < 300; ++i) engine::PhysicsSystem::Current()->Step();
    }

    // One physics step with the movers kept sliding along +X at the given speed.
    void Step(float speedX) {
        for (engine::Rigidbody* rb : movers) rb->SetVelocity({speedX, rb->velocity().y, 0.0f});
        engine::PhysicsSystem::Current()->Step();
    }
};

// How a render benchmark's frame is made: by the renderer alone (a scene without behaviours), or as
// the game's window makes one, the whole frame loop with the renderer drawing on renderFrame after
// the UI system has handed over its list.
enum class RenderedFrame { RendererOnly, WholeFrame };

// Times one frame of what build(runtime) made, drawn from Camera::main() at 1280 x 720; the first
// frames are left out (they upload the meshes, and the UI's list). Reports fps, and the draw calls,
// triangles and objects drawn as the frame's draw list counts them (with the UI pass's draws), and
// returns the last frame's stats; skips where no GL context can be made. 'options' gives a runtime
// that runs scenes its data folder.
template <class Build>
engine::RenderStats RunRenderBench(benchmark::State& state, Build build,
                                   RenderedFrame kind = RenderedFrame::RendererOnly,
                                   const engine::RuntimeOptions& options = {}) {
    using namespace engine;
    Log::SetConsoleEnabled(false);
    OffscreenDisplay& d = SharedOffscreenDisplay(1280, 720);
    if (!d.renderer) {
        state.SkipWithError("no GL context can be made here");
        return {};
    }
    GlRenderer* renderer = d.renderer.get();
    // The display is shared: no UI of an earlier benchmark is drawn over this one.
    renderer->SubmitUi(UiDrawList{});
    Runtime runtime(options);
    Renderer::SetCurrent(renderer);
    if (kind == RenderedFrame::WholeFrame) {
        UiSystem::Install();
        runtime.renderFrame.Add([renderer] { renderer->RenderFrame(Camera::main(), 0.0f); });
    }
    auto frame = [&] {
        if (kind == RenderedFrame::WholeFrame)
            runtime.Step();
        else
            renderer->RenderFrame(Camera::main(), 0.0f);
        renderer->Finish();
    };
    build(runtime);
    frame();
    {
        AllocationsPerIteration allocations(state);
        for (auto _ : state) frame();
    }
    const RenderStats stats = renderer->stats();
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["drawCalls"] = stats.drawCalls;
    state.counters["triangles"] = static_cast<double>(stats.triangles);
    state.counters["objectsDrawn"] = stats.objectsDrawn;
    renderer->SubmitUi(UiDrawList{});
    Renderer::SetCurrent(nullptr);
    return stats;
}

// A data folder of its own for a benchmark that runs the game's scenes (they read and write the
// save store), emptied before and removed after.
class BenchDataFolder {
public:
    explicit BenchDataFolder(const char* name) : path_(std::filesystem::temp_directory_path() / name) {
        std::filesystem::remove_all(path_);
    }
    ~BenchDataFolder() { std::filesystem::remove_all(path_); }
    BenchDataFolder(const BenchDataFolder&) = delete;
    BenchDataFolder& operator=(const BenchDataFolder&) = delete;
    std::string path() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

}  // namespace bench
