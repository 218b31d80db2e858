#include "vehicles/car_specific.h"

#include "engine/anim/animator.h"
#include "framework/pool/pool_manager.h"
#include "framework/utils.h"

namespace vc {

void CarSpecific::Init() {
    // The pool forgets an object's template as it takes it back, so it is asked here.
    PoolManager* pool = PoolManager::Instance();
    template_ = pool != nullptr ? pool->PrefabOf(gameObject()) : nullptr;
}

void CarSpecific::DeInit() {
    const GameObject* prefab = template_.get();
    const CarSpecific* original = prefab != nullptr ? prefab->GetComponent<CarSpecific>() : nullptr;
    if (original == nullptr || original->CarAnimator == nullptr || CarAnimator == nullptr) return;
    Utils::CopyTransforms(original->CarAnimator->transform(), CarAnimator->transform());
}

}  // namespace vc
