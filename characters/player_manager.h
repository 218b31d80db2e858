#pragma once
// PlayerManager: which character the player controls: its hit entity, the default character's weapon
// controller, the player's ragdoll, the damageable enemies aim at (PlayerAsTarget) and the sight-line
// tests from the player to other things.
#include "characters/damage/hit_entity.h"
#include "engine/prelude.h"
#include "framework/scene_instance.h"
#include "weapons/weapon_controller.h"

namespace vc {

class Player;

class PlayerManager : public GameBehaviour {
public:
    // The scene's player manager; null when there is none.
    static PlayerManager* instance() { return instance_; }
    static PlayerManager* Instance() { return instance_; }

    // The ragdoll standing in for the player's body now, if any (the player sets it).
    static inline GameObject* (*CurrentRagdollOf)(HitEntity* player) = nullptr;
    // How the player re-applies its stats (the player sets it); see UpdatePlayerStats.
    static inline void (*PlayerStatsUpdater)(HitEntity* player, bool resetCurrent) = nullptr;

    // Layers that block the player's line of sight; kStaticLayers: the ground and the static
    // buildings and props (characters and vehicles never block it).
    static constexpr int kStaticLayers = 0;
    int PlayerSignlineMask = kStaticLayers;
    float PlayerSignlineRadius = 50.0f;
    // The template the player's ragdoll is cloned from.
    Ref<GameObject> RagdollTemplate;

    // The current player character (a Player); P defaults to Player, so the cast is made where
    // the caller sees Player's definition.
    template <class P = vc::Player>
    P* Player() const {
        return static_cast<P*>(player_.get());
    }
    HitEntity* PlayerEntity() const { return player_.get(); }
    void SetPlayer(HitEntity* player);

    WeaponController* DefaultWeaponController() const;
    void SetDefaultWeaponController(WeaponController* controller);

    // The player's ragdoll, cloned from RagdollTemplate when missing (hidden until used).
    GameObject* PlayerRagdoll();
    // The driver seat while driving, the ragdoll's hit entity while knocked down, else the player.
    HitEntity* PlayerAsTarget() const;
    // Nothing of PlayerSignlineMask on the straight line from the player to the target.
    bool OnPlayerSignline(const Transform& target) const;
    bool OnPlayerSignline(const HitEntity& target) const;
    // A ray from the player's shot point to the target's hits nothing of PlayerSignlineMask within
    // min(their distance, maxDistance).
    bool OnPlayerSignline(const HitEntity& target, float maxDistance) const;
    // The player re-applies its stats, refilling them when resetCurrent.
    void UpdatePlayerStats(bool resetCurrent);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    int SignlineMask() const;

    static inline SceneInstance<PlayerManager> instance_;
    Ref<WeaponController> defaultWeaponController_;
    Ref<HitEntity> player_;
    Ref<GameObject> playerRagdollInstance_;
};

}  // namespace vc
