#pragma once
// TaskPoint: how a task takes its pooled trigger point and gives it back. The taken point names the
// task (its `Task`), and the task holds it in one Ref. A one-shot callback before the point's return
// forgets the link on both sides, but only while the task still holds that very point: a task that
// has already taken a new one keeps its new point and target.
#include <memory>
#include <string_view>

#include "engine/core/log.h"
#include "engine/prelude.h"
#include "framework/pool/pool_manager.h"
#include "framework/scene_instance.h"
#include "missions/tasks/base_task.h"

namespace vc {

class QwestVehiclePoint;

class TaskPoint {
public:
    TaskPoint() = delete;

    // Takes a point of the template's pool at `position` for the task; null (logged) without a template
    // or a pool. The task's Target becomes the point's transform.
    template <class P>
    static P* Take(BaseTask& task, P* pointTemplate, Ref<P>& held, std::weak_ptr<void> life, Vector3 position,
                   std::string_view kind) {
        PoolManager* pool = Pool();
        if (pointTemplate == nullptr || pool == nullptr) {
            engine::Log::Error({task.KindName(), ": no ", kind,
                                pointTemplate == nullptr ? " template" : " pool",
                                "; the task places no point"});
            return nullptr;
        }
        P* taken = pool->GetFromPool(pointTemplate, position);
        if (taken == nullptr) return nullptr;
        held = taken;
        taken->Task = &task;
        task.Target = &taken->transform();
        pool->AddBeforeReturnEvent(
            taken, PoolManager::PoolEvent(&task, [task = &task, held = &held, life = std::move(life),
                                                  self = Ref<P>(taken)](GameObject*) {
                if (life.expired()) return;
                P* returning = self.get();
                if (returning == nullptr || held->get() != returning) return;
                task->Target.Reset();
                held->Reset();
                if (returning->Task == task) returning->Task = nullptr;
            }));
        return taken;
    }

    // The vehicle point of a drive or leave task: the scene's template at `position`, its trigger
    // sized to `radius`.
    static QwestVehiclePoint* TakeVehiclePoint(BaseTask& task, Ref<QwestVehiclePoint>& held,
                                               std::weak_ptr<void> life, Vector3 position, float radius);

    // Gives the held point back to its pool (its callback clears the links); nothing when none is held.
    template <class P>
    static void GiveBack(Ref<P>& held) {
        P* point = held.get();
        if (point == nullptr) return;
        if (PoolManager* pool = Pool()) pool->ReturnToPool(point);
        held.Reset();
    }

private:
    static PoolManager* Pool() {
        try {
            return PoolManager::Instance();
        } catch (const NotInitializedError&) {
            return nullptr;
        }
    }
};

}  // namespace vc
