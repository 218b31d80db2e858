#pragma once
// EffectManager: the one holder of the camera effects. It creates or finds an effect component on its
// own object, keeps the registered effects and advances the playing ones once per frame (called by
// the camera manager after the mode and the blend placed the camera).
#include <vector>

#include "camera/effects/camera_effect.h"
#include "camera/effects/camera_effects.h"
#include "engine/prelude.h"
#include "framework/scene_instance.h"

namespace vc {

class EffectManager : public GameBehaviour {
public:
    // Set when the manager is created; null when there is none (never made on demand).
    static EffectManager* Instance() { return instance.get(); }

    // Null for a value outside the known kinds.
    CameraEffect* Create(CameraEffects::Type type);
    // The T already on the manager's object, else a new one, registered and initialised.
    template <class T>
    T* Create() {
        if (T* present = GetComponent<T>()) return present;
        T* effect = gameObject()->AddComponent<T>();
        Register(effect);
        effect->Init();
        return effect;
    }

    void Register(CameraEffect* effect);
    void Delete(CameraEffect* effect);
    bool IsRegistered(const CameraEffect* effect) const;
    void PostUpdate();
    void StopAll();

    const std::vector<Ref<CameraEffect>>& effects() const { return effects_; }

protected:
    void Awake() override;

private:
    static inline SceneInstance<EffectManager> instance;
    std::vector<Ref<CameraEffect>> effects_;
};

}  // namespace vc
