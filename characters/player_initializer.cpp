/*
 * Defers a character's set-up to its first frame when it is asked for earlier. A request either
 * runs at once or leaves a pending mark that Start redeems, so it makes no difference which of the
 * two comes first.
 */
#include "characters/player_initializer.h"

#include "characters/locomotion/animation_controller.h"
#include "characters/player/player.h"
#include "characters/sensors/surface_sensor.h"
#include "weapons/weapon_controller.h"

namespace vc {

void PlayerInitializer::Initialaize() {
    // A character inactive in the hierarchy gets no Start until it is activated, so waiting could
    // last without end; it is set up at once.
    if (!started_ && gameObject()->activeInHierarchy()) {
        pending_ = true;
        return;
    }
    Run();
}

void PlayerInitializer::Start() {
    started_ = true;
    if (!pending_) return;
    pending_ = false;
    Run();
}

void PlayerInitializer::Run() {
    if (!PlayerAm) PlayerAm = GetComponent<AnimationController>();
    if (!PlayerWc) PlayerWc = GetComponent<WeaponController>();
    if (!PlayerStatus) PlayerStatus = GetComponent<Player>();
    if (!WaterSensor) WaterSensor = GetComponentInChildren<SurfaceSensor>(true);
    if (AnimationController* controller = PlayerAm.get()) controller->Initialization();
    if (WeaponController* weapons = PlayerWc.get()) weapons->Initialization();
    if (Player* player = PlayerStatus.get()) player->Initialization(true);
    if (SurfaceSensor* sensor = WaterSensor.get()) sensor->Init();
    initialized_ = true;
}

}  // namespace vc
