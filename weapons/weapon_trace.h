#pragma once
// WeaponTrace: the "weapons" trace channel: one line for each shot of the player, from the player's
// weapon controller's shot reports: the game time, the weapon's identity, the rounds the shot paid,
// how many of its rays hit something hurtable, and the cartridge and reserve left after it.
#include <cstddef>
#include <span>

#include "engine/prelude.h"
#include "weapons/weapon_controller.h"

namespace vc {

class WeaponTrace : public GameBehaviour {
public:
    // The line's text after "trace weapons " into 'out'; its length (0 for a weapon that is no gun).
    static std::size_t Describe(std::span<char> out, const WeaponController::ShotReport& report, float time);

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void Listen(WeaponController* controller);
    void OnShot(const WeaponController::ShotReport& report);

    // The controller listened to; the player may change characters, so it is checked each frame.
    Ref<WeaponController> controller_;
    int handler_ = 0;
};

}  // namespace vc
