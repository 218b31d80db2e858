#pragma once
// RadioManager: the car radio. So far it only remembers whether the radio is on (switched on when the
// player gets into a vehicle with a radio, off when he leaves it or a timed quest plays its music);
// the stations and their music come with the radio itself.
#include "engine/prelude.h"
#include "framework/scene_instance.h"

namespace vc {

class RadioManager : public GameBehaviour {
public:
    // The first one awake; null when none.
    static RadioManager* Instance() { return instance_.get(); }

    bool RadioEnabled() const { return radioEnabled_; }
    void EnableRadio();
    void DisableRadio();

protected:
    void Awake() override { instance_.KeepFirst(this); }
    void OnDestroy() override { instance_.Forget(this); }

private:
    static inline SceneInstance<RadioManager> instance_;
    bool radioEnabled_ = false;
    // The silence is told once, not at every vehicle.
    bool silenceLogged_ = false;
};

}  // namespace vc
