#pragma once
// MetroManager: the scene's metro. So far it knows the station the player stands at (CurrentMetro)
// and whether the player rides (InMetro, which the player facade reports); the stations list, the
// chosen destination and the ride itself come with the metro.
#include "engine/prelude.h"
#include "framework/scene_instance.h"

namespace vc {

class Metro;

class MetroManager : public GameBehaviour {
public:
    // The first one awake; null when none.
    static MetroManager* Instance() { return instance_.get(); }
    static bool InstanceExists() { return Instance() != nullptr; }

    // The station the metro button acts on.
    Ref<Metro> CurrentMetro;
    // The player rides the metro.
    bool InMetro = false;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static inline SceneInstance<MetroManager> instance_;
};

}  // namespace vc
