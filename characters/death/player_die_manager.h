#pragma once
// PlayerDieManager: what happens between the player's death and the return to play. The dead panel
// opens and the screen fades to black, the enemies around the body are sent back to their pools, the
// player is resurrected at a respawn point chosen by the cause of death (the nearest port after
// drowning, the police point after a police kill, else the hospital) and pays for it, the death
// message is typed and erased on real time, the screen fades back, and the dead-player game event
// carries the cause. It also hands out the special death ragdolls by the kind of the killing hit.
#include <string>
#include <vector>

#include "characters/damage/damage_type.h"
#include "engine/prelude.h"
#include "framework/deth_type.h"
#include "framework/scene_instance.h"

namespace engine {
class Animator;
class Image;
class Text;
}  // namespace engine

namespace vc {

class MenuPanelManager;
class Player;

// The HUD objects the death routine drives.
struct UILinks {
    Ref<MenuPanelManager> MenuManager;
    Ref<Animator> DeadPanel;
    Ref<Image> BlackScreen;
    Ref<Text> DeadMessageText;
};

// Death ragdolls for one kind of killing hit; one of them is picked at random.
struct RagdolChanger {
    DamageType LastHitDamageType = DamageType::Instant;
    std::vector<Ref<GameObject>> ChangedRagdoll;
};

class PlayerDieManager : public GameBehaviour {
public:
    using RagdolChanger = vc::RagdolChanger;

    // Game seconds from the panel closing to the dead-player event.
    static constexpr float DeadEventDelay = 2.0f;
    // Metres around the body cleared of enemies while the screen is black.
    static constexpr float ClearAroundRadius = 160.0f;
    // Looked up by name when no hospital point is set.
    static constexpr const char* kHospitalPointName = "HospitalSpawnPoint";

    // The scene's; looked up in the scene when unset.
    static PlayerDieManager* Instance() { return instance_.GetOrFind(); }

    UILinks Links;
    // Opacity the black screen fades up to; at 0 no fade happens.
    float BlackScreenLevel = 0.0f;
    // Opacity added per frame fading to black; twice this is taken away fading back. At or below 0
    // the screen goes black and back at once.
    float FadeSpeed = 0.1f;
    std::string DeadMessage;
    // Real seconds per typed character; half of it per erased one.
    float TextTypingDelay = 0.2f;
    // Real seconds the whole message stays.
    float WaitingTime = 1.0f;
    // Drowning and police kills take the weapon in hand away.
    bool LostWeaponAfterDead = true;
    int HospitalRessurectCost = 500;
    Ref<Transform> HospitalRessurectPoint;
    int PoliceRessurectCost = 1000;
    Ref<Transform> PoliceRessurectPoint;
    // Where a drowned player comes back: the nearest one, the first of equals.
    std::vector<Ref<Transform>> Ports;
    // The death happened at the wheel (set by the player facade's DieInCar).
    bool dieInCar = false;
    std::vector<RagdolChanger> RagdolChangers;
    Event<float> PlayerDiedEvent;
    Event<float> PlayerResurrectEvent;

    // A death is being handled; further deaths are ignored until the message is erased.
    bool DeadEventTriggered() const { return deadEventTriggered; }

    void OnPlayerDie();
    // The black screen fully transparent, the message empty.
    void ResetPanel();
    void RessurectPlayer();
    // A ragdoll template for a death by that kind of hit, or none.
    GameObject* GetSpecificRagdoll(DamageType lastDamageType) const;
    // What the dead-player event reports for the player's death now.
    DethType CauseOfDeath(const Player& player) const;

protected:
    void Awake() override;
    void OnDestroy() override { instance_.Forget(this); }

private:
    Routine DeathRoutine();
    Routine FadeIn();
    // Stops when a newer death takes the screen over.
    Routine FadeOut(int death);
    // The respawn point and its price for the player's death where he was at; the hospital when the
    // point for the cause is missing, null when that is missing too.
    Transform* RespawnPoint(const Player& player, Vector3 at, int& price, bool& losesWeapon) const;
    Transform* HospitalPoint() const;
    Transform* NearestPort(Vector3 from) const;
    void Pay(const Player& player, int price) const;
    void ReopenPanel(Animator* remembered);
    void ResetFlank() const;

    bool deadEventTriggered = false;
    // Deaths handled so far; a routine whose death is no longer the latest leaves the screen alone.
    int deaths_ = 0;
    Ref<Animator> rememberedPanel_;
    static inline SceneInstance<PlayerDieManager> instance_;
};

}  // namespace vc
