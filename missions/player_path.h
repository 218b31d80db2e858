#pragma once
// PlayerPath: the scene's route line for the player; it leads to `destination` (none: no line).
#include "engine/prelude.h"
#include "framework/scene_instance.h"

namespace vc {

class PlayerPath : public GameBehaviour {
public:
    Ref<Transform> destination;

    // The scene's path, looked up in the scene when unset; null when there is none.
    static PlayerPath* Instance();
    // Sets the destination of the scene's path; nothing without one.
    static void SetDestination(Transform* newDestination);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static inline SceneInstance<PlayerPath> instance_;
};

}  // namespace vc
