#pragma once
// QwestPoint: the pooled trigger a task places for the player to reach on foot. His sensor walking in
// tells the event sink PointReachedEvent (the task moves on first), then the point forgets its task
// and goes back to its pool. While enabled it is the route line's destination.
#include "engine/prelude.h"

namespace vc {

class BaseTask;

class QwestPoint : public GameBehaviour {
public:
    // The task that placed it.
    BaseTask* Task = nullptr;

protected:
    void OnEnable() override;
    void OnTriggerEnter(Collider* other) override;
};

}  // namespace vc
