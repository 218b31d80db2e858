/*
 * Maps an effect kind to its component and advances the registered effects that are playing.
 * Create by kind calls the template Create, which returns a component already on the object
 * untouched, so a repeated request yields the same effect, and registers and initialises only a
 * new one. Awake publishes the manager through the static instance that triggers look it up by.
 */
#include "camera/effects/effect_manager.h"

#include <algorithm>

#include "camera/effects/earthquake.h"
#include "camera/effects/explosion_cfx.h"
#include "camera/effects/fire_kick.h"
#include "camera/effects/no.h"
#include "camera/effects/sprint_shake.h"
#include "camera/effects/stomp.h"
#include "camera/effects/yes.h"

namespace vc {

void EffectManager::Awake() {
    instance.Keep(this);
}

CameraEffect* EffectManager::Create(CameraEffects::Type type) {
    switch (type) {
        case CameraEffects::Type::Explosion: return Create<ExplosionCFX>();
        case CameraEffects::Type::Stomp: return Create<Stomp>();
        case CameraEffects::Type::Earthquake: return Create<Earthquake>();
        case CameraEffects::Type::Yes: return Create<Yes>();
        case CameraEffects::Type::No: return Create<No>();
        case CameraEffects::Type::FireKick: return Create<FireKick>();
        case CameraEffects::Type::SprintShake: return Create<SprintShake>();
    }
    // Reached only by a value that matches no case, such as an integer cast to the enum.
    return nullptr;
}

// Null is dropped, but duplicates are not looked for: an effect registered twice would be advanced
// twice per frame.
void EffectManager::Register(CameraEffect* effect) {
    if (effect != nullptr) effects_.emplace_back(effect);
}

void EffectManager::Delete(CameraEffect* effect) {
    auto it = std::find(effects_.begin(), effects_.end(), Ref<CameraEffect>(effect));
    // Removes the first match only; an unregistered effect leaves the list unchanged.
    if (effect != nullptr && it != effects_.end()) effects_.erase(it);
}

bool EffectManager::IsRegistered(const CameraEffect* effect) const {
    if (effect == nullptr) return false;
    for (const Ref<CameraEffect>& e : effects_) {
        if (e.get() == effect) return true;
    }
    return false;
}

void EffectManager::PostUpdate() {
    // By index: an effect may delete itself or create another while it is advanced.
    for (std::size_t i = 0; i < effects_.size(); ++i) {
        CameraEffect* effect = effects_[i].get();
        if (effect != nullptr && effect->Playing()) effect->PostUpdate();
    }
}

// Stops the effects without clearing the list here, so they stay available for another Play.
void EffectManager::StopAll() {
    for (std::size_t i = 0; i < effects_.size(); ++i) {
        if (CameraEffect* effect = effects_[i].get()) effect->Stop();
    }
}

}  // namespace vc
