#include "weapons/ammo_manager.h"

#include "weapons/joint_ammo_container.h"

namespace vc {

AmmoManager* AmmoManager::Instance() {
    return instance_.GetOrFind();
}

void AmmoManager::Awake() {
    instance_.KeepFirst(this);
}

void AmmoManager::OnDestroy() {
    instance_.Forget(this);
}

void AmmoManager::Init() {
    inited = true;
}

JointAmmoContainer* AmmoManager::GetContainer(AmmoTypes type) {
    (void)type;
    return nullptr;
}

void AmmoManager::AddAmmo(AmmoTypes type) {
    (void)type;
}

void AmmoManager::CreateContainer(vc::GameItemAmmo* item) {
    (void)item;
}

void AmmoManager::AddContainer(vc::GameItemAmmo* item) {
    (void)item;
}

void AmmoManager::UpdateAmmo(AmmoTypes type) {
    (void)type;
}

void AmmoManager::RefreshPlayerAmmoText(AmmoTypes type, const JointAmmoContainer* store) {
    (void)type, (void)store;
}

}  // namespace vc
