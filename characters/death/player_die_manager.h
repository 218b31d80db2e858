#pragma once
// PlayerDieManager: what happens between the player's death and the return to play: a while after
// the death the player is resurrected at the hospital. It also hands out the special death ragdolls
// by the kind of the killing hit.
#include <vector>

#include "characters/damage/damage_type.h"
#include "engine/prelude.h"
#include "framework/scene_instance.h"

namespace vc {

class PlayerDieManager : public GameBehaviour {
public:
    struct RagdolChanger {
        DamageType LastHitDamageType = DamageType::Instant;
        std::vector<Ref<GameObject>> ChangedRagdoll;
    };

    // Seconds from the death to the resurrection.
    static constexpr float kResurrectDelay = 5.0f;
    static constexpr const char* kHospitalPointName = "HospitalSpawnPoint";

    // The scene's; looked up in the scene when unset.
    static PlayerDieManager* Instance() { return instance_.GetOrFind(); }

    Ref<Transform> HospitalRessurectPoint;
    std::vector<RagdolChanger> RagdolChangers;
    Event<float> PlayerDiedEvent;
    Event<float> PlayerResurrectEvent;
    // The death happened at the wheel (set by the player facade's DieInCar).
    bool dieInCar = false;

    bool DeadEventTriggered() const { return deadEventTriggered; }

    void OnPlayerDie();
    void RessurectPlayer();
    // A ragdoll template for a death by that kind of hit, or none.
    GameObject* GetSpecificRagdoll(DamageType lastDamageType) const;

protected:
    void Awake() override;
    void OnDestroy() override { instance_.Forget(this); }

private:
    Routine DeathRoutine();

    bool deadEventTriggered = false;
    static inline SceneInstance<PlayerDieManager> instance_;
};

}  // namespace vc
