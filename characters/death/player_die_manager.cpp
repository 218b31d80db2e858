/*
 * Runs the player's death as a coroutine, from the black screen through revival and payment to the
 * game event. OnPlayerDie numbers the death and starts DeathRoutine, which waits on FadeIn, moves
 * the player, plays the message and waits on FadeOut. Routines can overlap once the message is
 * erased, so each compares its own number with deaths_ before it touches the screen or the panels.
 * Scene links and the active player are fetched again after waits, since either may be gone by
 * then.
 */
#include "characters/death/player_die_manager.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "characters/character_props_controller.h"
#include "characters/player/player.h"
#include "characters/player_info_manager.h"
#include "characters/player_interactions_manager.h"
#include "characters/registry/entity_manager.h"
#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/storage/player_prefs.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/controls/controls.h"
#include "framework/flow/menu_panel_manager.h"
#include "framework/i_event.h"
#include "framework/in_game_log_manager.h"
#include "framework/save/progress_holder.h"
#include "weapons/flank_hit.h"
#include "world/factions/factions_manager.h"

namespace vc {

namespace {

// A missing screen counts as fully transparent.
float Opacity(const Image* screen) {
    return screen != nullptr ? screen->color().a : 0.0f;
}

// The caller must have checked the screen for null.
void SetOpacity(Image* screen, float alpha) {
    screen->SetColor(Color(0.0f, 0.0f, 0.0f, alpha));
}

// Where the body lies: its ragdoll while it has one, else the player's object.
Vector3 BodyPosition(const Player& player) {
    if (const Transform* hips = player.GetRagdollHips()) return hips->position();
    return player.transform().position();
}

// Typing goes by whole characters, never splitting one of several bytes.
bool ContinuationByte(char c) {
    // In UTF-8 every byte after a character's first has the form 10xxxxxx, so masking the top two
    // bits leaves 0x80: 0xA9 passes, the lead byte 0xC3 does not.
    return (static_cast<unsigned char>(c) & 0xC0u) == 0x80u;
}

// Needs at below the text's size. For one single-byte character followed by a two-byte one, the
// stops are 1 and then 3.
std::size_t NextCharacter(std::string_view text, std::size_t at) {
    ++at;
    while (at < text.size() && ContinuationByte(text[at])) ++at;
    return at;
}

// Steps back at least one byte, then on over continuation bytes to the character's first: in the
// same three-byte text, 3 goes to 1 and 1 to 0. At 0 it stays put.
std::size_t PreviousCharacter(std::string_view text, std::size_t at) {
    while (at > 0 && ContinuationByte(text[--at])) {
    }
    return at;
}

}  // namespace

void PlayerDieManager::Awake() {
    instance_.Keep(this);
}

void PlayerDieManager::OnPlayerDie() {
    // The flag holds until DeathRoutine has erased its message, so repeated calls during one death
    // start nothing.
    if (deadEventTriggered) return;
    deadEventTriggered = true;
    // Must be raised before the routine starts, because DeathRoutine takes its number from here.
    ++deaths_;
    ResetPanel();
    PlayerDiedEvent.Invoke(Time::time());
    if (PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance())
        interactions->SwitchInOutVehicleButtons(false, false, false);
    // Death wipes the slate with the police and those who stand with them.
    if (FactionsManager* factions = FactionsManager::InstanceOrNull()) {
        factions->ChangePlayerRelations(Faction::Police, Relations::Neutral);
        factions->ChangeFriendlyFactionsRelation(Faction::Police, Relations::Neutral);
    }
    if (CharacterPropsController* props = CharacterPropsController::instance()) props->PropHandles(false);
    StartCoroutine(DeathRoutine());
}

void PlayerDieManager::ResetPanel() {
    if (Image* screen = Links.BlackScreen.get()) SetOpacity(screen, 0.0f);
    if (Text* text = Links.DeadMessageText.get()) text->SetText("");
}

DethType PlayerDieManager::CauseOfDeath(const Player& player) const {
    // A death in the car outranks the kind of the last hit, so even an explosion is then reported
    // as a car accident.
    if (dieInCar) return DethType::CarAccident;
    switch (player.LastDamageType) {
        case DamageType::Water:
            return DethType::Drowing;
        case DamageType::Explosion:
            return DethType::Explosion;
        case DamageType::Collision:
            return DethType::Falling;
        case DamageType::Bullet:
            return DethType::Shooting;
        default:
            return DethType::None;
    }
}

Routine PlayerDieManager::DeathRoutine() {
    // This routine's own number; once deaths_ has moved past it, a newer death is in charge.
    const int death = deaths_;
    // Decided now: a later death may change the last hit before this one is reported.
    const Player* dying = Player::active();
    const DethType cause = dying != nullptr ? CauseOfDeath(*dying) : DethType::None;

    MenuPanelManager* menu = Links.MenuManager.get();
    Animator* deadPanel = Links.DeadPanel.get();
    // A death while the dead panel still shows keeps the panel from before the first one.
    if (menu != nullptr && menu->GetCurrentPanel() != deadPanel) rememberedPanel_ = menu->GetCurrentPanel();
    if (menu != nullptr && deadPanel != nullptr) {
        if (menu->GetCurrentPanel() != deadPanel) {
            menu->OpenPanel(deadPanel);
        } else {
            // Left current, shut by hand, by a death with no panel to go back to.
            deadPanel->gameObject()->SetActive(true);
            deadPanel->SetBool(MenuPanelManager::AnimKey, true);
        }
    }
    Log::Info("PlayerDieHere");

    // Everything that would be seen to jump, the enemies vanishing and the player moving, waits
    // until the fade has ended.
    co_await FadeIn();
    // Comes before the revival, because RessurectPlayer moves the player and the circle must be
    // centred on the place of death.
    if (Player* player = Player::active())
        EntityManager::Instance().ReturnToPoolAllEnemiesAroundPoint(player->transform().position(),
                                                                    ClearAroundRadius);
    RessurectPlayer();

    // A copy: the scene may change the message while this one runs.
    const std::string message = DeadMessage;
    // Ten characters at the default delays take about 2 seconds to type, stay for 1 and take
    // another 1 to erase. An empty message skips both loops but not the wait between them.
    for (std::size_t typed = 0; typed < message.size();) {
        typed = NextCharacter(message, typed);
        if (Text* text = Links.DeadMessageText.get())
            text->SetText(std::string_view(message).substr(0, typed));
        co_await WaitForSecondsRealtime{TextTypingDelay};
    }
    co_await WaitForSecondsRealtime{WaitingTime};
    for (std::size_t left = message.size(); left > 0;) {
        left = PreviousCharacter(message, left);
        if (Text* text = Links.DeadMessageText.get())
            text->SetText(std::string_view(message).substr(0, left));
        co_await WaitForSecondsRealtime{TextTypingDelay * 0.5f};
    }

    // Has to be cleared before the check for a renewed death below, since OnPlayerDie returns at
    // once while it is set.
    deadEventTriggered = false;
    // The cause is taken: the next death starts from a clean slate.
    if (death == deaths_) dieInCar = false;
    // A death after the revival was ignored while the message ran: it is handled now.
    if (const Player* player = Player::active(); player != nullptr && player->Dead) OnPlayerDie();

    // A newer death owns the screen and the panels from here on.
    if (death == deaths_) {
        co_await FadeOut(death);
        // Asked again because the player can die during the fade; the newer routine then restores
        // the panel and the controls.
        if (death == deaths_) {
            ReopenPanel(rememberedPanel_.get());
            Controls::SetControlsSubPanel(ControlsType::Character, 0);
        }
    }
    co_await WaitForSeconds{DeadEventDelay};

    // Also reached by a routine that a newer death has overtaken; it reports the cause saved at
    // its own start.
    if (IEvent* events = IEvent::Current()) events->PlayerDeadEvent(cause);
    co_await WaitForSeconds{1.0f};
    ResetFlank();
}

Routine PlayerDieManager::FadeIn() {
    // At least to the end of the death's frame: the revival never runs inside the death call.
    while (true) {
        co_await WaitForEndOfFrame{};
        Image* screen = Links.BlackScreen.get();
        const float level = BlackScreenLevel;
        if (screen == nullptr || Opacity(screen) >= level) co_return;
        SetOpacity(screen, FadeSpeed > 0.0f ? std::min(Opacity(screen) + FadeSpeed, level) : level);
        if (Opacity(screen) >= level) co_return;
    }
}

// Runs at twice the speed of FadeIn: from 1 at a FadeSpeed of 0.1 it takes about five frames.
Routine PlayerDieManager::FadeOut(int death) {
    while (death == deaths_) {
        Image* screen = Links.BlackScreen.get();
        if (screen == nullptr || Opacity(screen) <= 0.0f) co_return;
        co_await WaitForEndOfFrame{};
        // The wait may have let a new death begin or the screen disappear, so both are checked
        // again before writing.
        if (death != deaths_ || (screen = Links.BlackScreen.get()) == nullptr) co_return;
        const float step = 2.0f * FadeSpeed;
        SetOpacity(screen, step > 0.0f ? std::max(Opacity(screen) - step, 0.0f) : 0.0f);
    }
}

void PlayerDieManager::ReopenPanel(Animator* remembered) {
    MenuPanelManager* menu = Links.MenuManager.get();
    Animator* deadPanel = Links.DeadPanel.get();
    // The dead panel is refused as a panel to return to, as opening it would leave the player
    // looking at it.
    if (menu != nullptr && remembered != nullptr && remembered != deadPanel) {
        menu->OpenPanel(remembered);
    } else if (deadPanel != nullptr) {
        // Nothing to go back to: the dead panel just closes.
        deadPanel->SetBool(MenuPanelManager::AnimKey, false);
        // The menu is not told of this, so it may still hold the dead panel as current;
        // DeathRoutine handles that at the next death by switching the panel on itself.
        deadPanel->gameObject()->SetActive(false);
    }
}

Transform* PlayerDieManager::HospitalPoint() const {
    // The point set in the scene wins; the search by name is only the fallback, and null means
    // that neither exists.
    if (Transform* point = HospitalRessurectPoint.get()) return point;
    if (GameObject* found = GameObject::Find(kHospitalPointName)) return &found->transform();
    return nullptr;
}

Transform* PlayerDieManager::NearestPort(Vector3 from) const {
    Transform* nearest = nullptr;
    float best = 0.0f;
    for (const Ref<Transform>& port : Ports) {
        Transform* p = port.get();
        if (p == nullptr) continue;
        // Squared distances order the ports just as real ones do: 3 and 4 metres compare as 9 and
        // 16. The strict comparison below keeps the first of equals.
        const float d = (p->position() - from).SqrMagnitude();
        if (nearest == nullptr || d < best) {
            nearest = p;
            best = d;
        }
    }
    return nearest;
}

// Picks the point, the price and the weapon loss together. Drowning is tested first, so it decides
// even when the last hit came from the police, and it costs the hospital price. If the police
// point is missing, the player wakes at the hospital but still owes the police price and loses the
// weapon.
Transform* PlayerDieManager::RespawnPoint(const Player& player, Vector3 at, int& price,
                                          bool& losesWeapon) const {
    price = HospitalRessurectCost;
    losesWeapon = false;
    Transform* point = nullptr;
    if (player.LastDamageType == DamageType::Water) {
        losesWeapon = LostWeaponAfterDead;
        point = NearestPort(at);
        if (point == nullptr) Log::Warning("PlayerDieManager: no port to revive a drowned player at");
    } else if (const HitEntity* killer = player.LastHitOwner.get();
               killer != nullptr && killer->Faction == Faction::Police) {
        losesWeapon = LostWeaponAfterDead;
        price = PoliceRessurectCost;
        point = PoliceRessurectPoint.get();
        if (point == nullptr) Log::Warning("PlayerDieManager: no police point to revive the player at");
    }
    return point != nullptr ? point : HospitalPoint();
}

void PlayerDieManager::RessurectPlayer() {
    Player* player = Player::active();
    if (player == nullptr) return;
    // Both positions are read before the revival and the move, so the port search and the fallback
    // use the place of death.
    const Vector3 at = player->transform().position();
    const Vector3 body = BodyPosition(*player);
    player->Resurrect();
    int price = 0;
    bool losesWeapon = false;
    // Relies on LastDamageType and LastHitOwner outliving Resurrect, as they do in HitEntity's own
    // version; an override that reset them would send the drowned and those killed by police to
    // the hospital.
    Transform* point = RespawnPoint(*player, at, price, losesWeapon);
    if (losesWeapon) player->LostCurrentWeapon();
    if (point != nullptr) {
        player->transform().SetPosition(point->position());
        player->transform().SetRotation(point->rotation());
    } else {
        Log::Warning("PlayerDieManager: no respawn point; the player gets up where he lies");
        player->transform().SetPosition(body);
    }
    Pay(*player, price);
    PlayerResurrectEvent.Invoke(Time::time());
}

void PlayerDieManager::Pay(const Player& player, int price) const {
    if (player.IsTransformer) return;
    const int money = PlayerInfoManager::Money();
    // A player who cannot pay in full pays nothing: 300 against a price of 500 stays 300, while
    // 1200 becomes 700.
    if (money <= 0 || money < price) return;
    if (InGameLogManager* log = InGameLogManager::instance.get()) {
        // Room enough for a minus sign, any 32-bit number with its own sign, and the terminator:
        // 13 characters at most.
        char line[16];
        std::snprintf(line, sizeof line, "-%d", price);
        log->RegisterNewMessage(MessageType::NegativeMoney, line);
    }
    PlayerInfoManager::SetMoney(money - price);
    // Reads the balance back instead of reusing the difference, so the mirror holds what the
    // manager reports after the change.
    PlayerPrefs::SetInt(ProgressHolder::MoneyMirrorKey, PlayerInfoManager::Money());
}

void PlayerDieManager::ResetFlank() const {
    FlankHit* flank = FlankHit::Instance();
    GameObject* model = flank != nullptr ? flank->RootModel.get() : nullptr;
    // A model that is still active means there is nothing to restore, and the button and prompt
    // are left as they are. A model that was found also proves flank non-null for the lines below.
    if (model == nullptr || model->activeSelf()) return;
    model->SetActive(true);
    if (GameObject* button = flank->Flank_Btn.get()) button->SetActive(false);
    if (GameObject* prompt = flank->StealthAction.get()) prompt->SetActive(false);
}

GameObject* PlayerDieManager::GetSpecificRagdoll(DamageType lastDamageType) const {
    for (const RagdolChanger& changer : RagdolChangers) {
        if (changer.LastHitDamageType != lastDamageType) continue;
        // A changer without ragdolls is scene data gone wrong: the next one may still hold some.
        if (changer.ChangedRagdoll.empty()) continue;
        // The remainder keeps the pick inside the list: with 3 ragdolls, a random 7 gives index 1.
        // The first changer of this type that has ragdolls decides, and later ones are not
        // consulted.
        const int pick = std::rand() % static_cast<int>(changer.ChangedRagdoll.size());
        return changer.ChangedRagdoll[static_cast<std::size_t>(pick)].get();
    }
    return nullptr;
}

}  // namespace vc
