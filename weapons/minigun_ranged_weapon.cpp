#include "weapons/minigun_ranged_weapon.h"

#include "engine/core/time.h"

namespace vc {

RangedAttackState MinigunRangedWeapon::GetRangedAttackState() {
    LastGetStateTime = Time::time();
    if (currentRotateSpeed <= RotateToShooting) {
        currentRotateSpeed += Time::deltaTime() * CrankingCounter;
        // The cooldown restarts while the barrel spins up.
        lastAttackTime = Time::time();
        return RangedAttackState::Idle;
    }
    return RangedWeapon::GetRangedAttackState();
}

void MinigunRangedWeapon::DeInit() {
    RangedWeapon::DeInit();
    currentRotateSpeed = 0.0f;
}

void MinigunRangedWeapon::FixedUpdate() {
    if (currentRotateSpeed <= 0.0f) return;
    if (GameObject* barrel = RotatedObject.get()) {
        Transform& spun = barrel->transform();
        if (const Transform* axis = RotationAxisY.get())
            spun.SetRotation(Quaternion::AngleAxis(currentRotateSpeed, axis->up()) * spun.rotation());
        else
            spun.Rotate(Vector3(currentRotateSpeed, 0.0f, 0.0f), Space::Self);
    }
    // No lower clamp: a long pause leaves the speed below 0, and the barrel stops.
    if (Time::time() > lastAttackTime + AttackDelay + 1.0f)
        currentRotateSpeed -= Time::deltaTime() * CrankingCounter;
}

}  // namespace vc
