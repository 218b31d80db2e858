#pragma once
// MainThreadExecuter: the queue that service threads use to hand work to the main thread. Run() may
// be called from any thread; each frame the kept instance runs up to RunsPerFrame queued callbacks,
// oldest first, so a backlog is spread over frames.
#include <deque>
#include <functional>
#include <atomic>
#include <mutex>

#include "engine/prelude.h"
#include "engine/core/game_behaviour.h"

namespace vc {

class MainThreadExecuter : public GameBehaviour {
public:
    using Runnable = std::function<void()>;

    MainThreadExecuter() = default;
    // A copy keeps the setting only; it gets its own queue when it wakes.
    MainThreadExecuter(const MainThreadExecuter& other) : GameBehaviour(other), RunsPerFrame(other.RunsPerFrame) {}
    MainThreadExecuter& operator=(const MainThreadExecuter&) = delete;

    // The kept instance, or null until one has woken (no search).
    static MainThreadExecuter* Instance() { return instance.load(std::memory_order_acquire); }

    // Appends the callback to the queue; safe from any thread.
    void Run(Runnable runnable);

    int RunsPerFrame = 5;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    static inline std::atomic<MainThreadExecuter*> instance{nullptr};
    std::mutex lock;
    std::deque<Runnable> runnables;
};

}  // namespace vc
