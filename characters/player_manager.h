#pragma once
// PlayerManager: which character the player controls: the current and the default character's main
// parts, the player's ragdoll, the damageable enemies aim at (PlayerAsTarget) and the sight-line tests
// from the player to other things. SwitchPlayer puts a clone of another character in the default
// one's place for a while; ResetPlayer brings the default one back where the clone stands.
#include "characters/damage/hit_entity.h"
#include "engine/prelude.h"
#include "framework/scene_instance.h"
#include "weapons/weapon_controller.h"

namespace vc {

class AnimationController;
class CameraMode;
class Player;
class PlayerSetuperHelper;
class StuffHelper;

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
    // The template the player's ragdoll is cloned from (the current character's).
    Ref<GameObject> RagdollTemplate;

    // The current player character (a Player); P defaults to Player, so the cast is made where
    // the caller sees Player's definition.
    template <class P = vc::Player>
    P* Player() const {
        return static_cast<P*>(player_.get());
    }
    HitEntity* PlayerEntity() const;
    void SetPlayer(HitEntity* player);

    vc::AnimationController* AnimationController() const;
    vc::WeaponController* WeaponController() const;
    StuffHelper* CurrentStuffHelper() const;
    GameObject* CurrentPlayerInstance() const;

    // The default character's parts; equipment and weapons always go to these.
    vc::WeaponController* DefaultWeaponController() const;
    void SetDefaultWeaponController(vc::WeaponController* controller);
    StuffHelper* DefaultStuffHelper() const;
    StuffHelper* DefaultRagdollStuffHelper() const;
    vc::AnimationController* DefaulAnimationController() const;
    vc::Player* DefaulPlayer() const;

    bool PlayerIsDefault() const;
    bool IsOriginalPlayer() const;
    // The current character plays a vehicle get-in or get-out.
    bool IsGettingInOrOut() const;
    // The current weapon is a gun that is reloading.
    bool WeaponIsRecharging() const;
    // The default character's record, set up first when missing.
    PlayerSetuperHelper* GetDefaultHelper();

    // Takes the scene's player as the default character: its parts, its ragdoll (hidden), the
    // camera mode the scene starts with; then initialises it. Runs on creation; without a player in
    // the scene it changes nothing.
    void SetDefualtPlayer();
    // A clone of the template takes the current character's place. A template without its record,
    // the record's links, a StuffHelper or a ragdoll is logged and changes nothing.
    void SwitchPlayer(GameObject* newCharacterTemplate);
    // The default character comes back where the current one stands; nothing when it is active.
    void ResetPlayer();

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
    // The first steps of a switch and a reset: the car-robot stands up, the player leaves the
    // vehicle at once and his ragdoll is put away.
    void LeaveCurrentState();
    void RefreshCamera(const PlayerSetuperHelper& helper, bool toDefault);

    static inline SceneInstance<PlayerManager> instance_;
    Ref<HitEntity> player_;
    Ref<vc::WeaponController> weaponController_;
    Ref<vc::AnimationController> animationController_;
    Ref<StuffHelper> currentStuffHelper_;
    Ref<GameObject> defaultPlayerInstance_;
    Ref<PlayerSetuperHelper> defaultHelper_;
    Ref<GameObject> defaultRagdollInstance_;
    Ref<GameObject> defaultRagdollTemplate_;
    Ref<CameraMode> defaulCameraMode_;
    Ref<GameObject> currPlayerInstance_;
    Ref<GameObject> playerRagdollInstance_;
    Ref<StuffHelper> defaultStuffHelper_;
    Ref<StuffHelper> defaultRagdollStuffHelper_;
    Ref<vc::WeaponController> defaultWeaponController_;
    Ref<vc::AnimationController> defaulAnimationController_;
    Ref<vc::Player> defaulPlayer_;
};

}  // namespace vc
