/*
 * Passes callbacks from other threads to the frame loop through a queue guarded by a mutex. Awake
 * keeps the first instance across scene loads and destroys later ones.
 */
#include "framework/main_thread_executer.h"

#include <exception>
#include <string>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace vc {

void MainThreadExecuter::Awake() {
    MainThreadExecuter* kept = Instance();
    if (kept != nullptr && kept != this) {
        Object::Destroy(gameObject());
        return;
    }
    Object::DontDestroyOnLoad(gameObject());
    instance.store(this, std::memory_order_release);
}

void MainThreadExecuter::OnDestroy() {
    MainThreadExecuter* self = this;
    // Clears the pointer only if it still names this object, so destroying a duplicate leaves the
    // kept instance in place.
    instance.compare_exchange_strong(self, nullptr);
}

void MainThreadExecuter::Run(Runnable runnable) {
    if (!runnable) return;
    std::lock_guard<std::mutex> guard(lock);
    runnables.push_back(std::move(runnable));
}

void MainThreadExecuter::Update() {
    // Work queued by a callback may still run this frame, but the limit stops a callback that
    // requeues itself from looping forever.
    for (int i = 0; i < RunsPerFrame; ++i) {
        Runnable next;
        {
            std::lock_guard<std::mutex> guard(lock);
            if (runnables.empty()) return;
            next = std::move(runnables.front());
            runnables.pop_front();
        }
        // The lock is released before running, so a callback may queue more work.
        try {
            next();
        } catch (const std::exception& e) {
            Log::Error(std::string("MainThreadExecuter: a queued callback failed: ") + e.what());
        }
    }
}

}  // namespace vc
