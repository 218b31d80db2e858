#pragma once
// CharacterPropsController: the ride props the player picks up in the world (skateboard, hoverboard,
// gyro board, small bicycle). So far whether he rides one (isSkating) and letting go of it, which a
// vehicle entry, a ragdoll and a death ask for; the props themselves come later.
#include "engine/prelude.h"
#include "framework/scene_instance.h"

namespace vc {

class CharacterPropsController : public GameBehaviour {
public:
    // The first one awake; null when none.
    static CharacterPropsController* instance() { return instance_.get(); }

    // The player rides a prop.
    bool isSkating = false;

    // Gets on (true) or off (false) the ride prop; off leaves it riding nothing.
    void PropHandles(bool on);

protected:
    void Awake() override { instance_.KeepFirst(this); }
    void OnDestroy() override { instance_.Forget(this); }

private:
    static inline SceneInstance<CharacterPropsController> instance_;
};

}  // namespace vc
