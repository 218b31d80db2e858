/*
 * Holds the player's progress as limited integers, one item per type, and carries each change to
 * storage and listeners. A write goes through Item to ChangeCurrentValue, which applies bonus and
 * limits, and then to CallChangeEvents, which saves, mirrors money and notifies. Awake loads the
 * profile before Start puts the mirrored money over it. Scene handlers attach the listeners that
 * feed the lifetime totals, and unloading, pausing and quitting save everything regardless of the
 * save step.
 */
#include "characters/player_info_manager.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "characters/player_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/storage/player_prefs.h"
#include "framework/gameplay_utils.h"
#include "framework/save/base_profile.h"
#include "weapons/weapon_controller.h"

namespace vc {

namespace {

// Saturates instead of wrapping: 3000000000 becomes 2147483647.
int ClampToInt(std::int64_t value) {
    return static_cast<int>(
        std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Float to int, truncated toward zero, saturating instead of overflowing.
int TruncateToInt(float value) {
    // NaN fails both comparisons below and would reach the cast, which is undefined for it.
    if (std::isnan(value)) return 0;
    // The limit is 2 to the power 31, which a float holds exactly, unlike the largest int. The
    // lower test is strict because -2147483648 itself still fits.
    if (value >= 2147483648.0f) return std::numeric_limits<int>::max();
    if (value < -2147483648.0f) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

}  // namespace

// --- InfoItem ---------------------------------------------------------------------------------

PlayerInfoManager::InfoItem::InfoItem(const InfoItem& other)
    : minValue(other.minValue),
      maxValue(other.maxValue),
      vipMultipler(other.vipMultipler),
      changeToSave(other.changeToSave),
      currentValue(other.currentValue),
      lastSavedValue(other.currentValue),
      lastValueChange(0) {}

// Follows the same rule as the copy constructor, so a new field has to be added to both. A value
// of 1500 with its mark at 1000 arrives with the mark at 1500 and no last change.
PlayerInfoManager::InfoItem& PlayerInfoManager::InfoItem::operator=(const InfoItem& other) {
    minValue = other.minValue;
    maxValue = other.maxValue;
    vipMultipler = other.vipMultipler;
    changeToSave = other.changeToSave;
    currentValue = other.currentValue;
    lastSavedValue = other.currentValue;
    lastValueChange = 0;
    return *this;
}

PlayerInfoManager::InfoItem::InfoItem(int startValue, int minValue, int maxValue, float vipMultipler,
                                      int changeToSave)
    : minValue(minValue),
      maxValue(maxValue),
      vipMultipler(vipMultipler),
      changeToSave(changeToSave),
      currentValue(startValue),
      lastSavedValue(startValue),
      lastValueChange(0) {}

// Goes through ChangeCurrentValue so that the limits apply and the difference is recorded: setting
// 800 over 500 leaves a last change of 300.
void PlayerInfoManager::InfoItem::SetValue(int value) {
    // The difference can pass the int range (e.g. from a negative total to a large value).
    const std::int64_t difference = static_cast<std::int64_t>(value) - currentValue;
    ChangeCurrentValue(ClampToInt(difference), false);
}

void PlayerInfoManager::InfoItem::ChangeCurrentValue(int amount, bool useVipMultipler) {
    if (useVipMultipler) {
        // Single precision, in this order, as the quest panels show the bonus.
        const float vip = static_cast<float>(PlayerInfoManager::VipLevel());
        // The multiplier is a percentage per VIP level. With multiplier 10, level 3 and amount 200
        // this is 10 * 3 * 200 / 100 + 200 = 260. At level 0, also the reading without an
        // instance, the amount is unchanged.
        const float scaled =
            vipMultipler * vip * static_cast<float>(amount) / 100.0f + static_cast<float>(amount);
        amount = TruncateToInt(scaled);
    }
    // Records the amount asked for, before the limits: adding 5 to a value of 9 with maximum 10
    // records 5, although the value rises by 1.
    lastValueChange = amount;
    const std::int64_t sum = static_cast<std::int64_t>(currentValue) + amount;
    // The sum is taken in 64 bits so it cannot overflow. std::clamp is undefined when the lower
    // limit is above the upper one, hence the max; such an item stays at its minimum.
    currentValue = static_cast<int>(std::clamp<std::int64_t>(sum, minValue, std::max(minValue, maxValue)));
}

// The bonus in percent: multiplier 10 at VIP level 3 gives 30.
float PlayerInfoManager::InfoItem::GetVipMult() const {
    return vipMultipler * static_cast<float>(PlayerInfoManager::VipLevel());
}

bool PlayerInfoManager::InfoItem::AvaibleToSave() const {
    // Just a rise counts. With step 1000 and the mark at 5000, 5999 is not saved and 6000 is,
    // while a drop to 100 waits for SaveAllInfoValues.
    return static_cast<std::int64_t>(currentValue) - lastSavedValue >= changeToSave;
}

// --- tables -----------------------------------------------------------------------------------

const std::map<PlayerInfoType, PlayerInfoManager::InfoItem>& PlayerInfoManager::ItemDefaultValues() {
    // Built once, on the first call. Types not listed start from a default item: value 0, limits 0
    // to 1000000, save step 1.
    static const std::map<PlayerInfoType, InfoItem> table = {
        {PlayerInfoType::Money, InfoItem(0, 0, MoneyMaxValue, MoneyVipMultipler, 1000)},
        {PlayerInfoType::Experience, InfoItem(0, 0, UniversalMaxValue, ExpVipMultipler, 1000)},
        {PlayerInfoType::LvL, InfoItem(1, 1, LevelMaxValue, 1, 1)},
        {PlayerInfoType::VipLvL, InfoItem(0, 0, VipLvLmaxValue, 1, 1)},
        {PlayerInfoType::TotalSpentMoney, InfoItem(0, -UniversalMaxValue, UniversalMaxValue, 0, 1000)},
    };
    return table;
}

// --- values -----------------------------------------------------------------------------------

int PlayerInfoManager::StaticGet(PlayerInfoType infoType) {
    return instance_ != nullptr ? instance_->GetInfoValue(infoType) : 0;
}

void PlayerInfoManager::StaticSet(PlayerInfoType infoType, int value) {
    if (instance_ == nullptr) {
        Log::Error("PlayerInfoManager: no instance, progress change dropped");
        return;
    }
    instance_->SetInfoValue(infoType, value);
}

// Creates a default item for an unknown type, so writing always has a target. References stay
// valid when others are added, as map nodes do not move.
PlayerInfoManager::InfoItem& PlayerInfoManager::Item(PlayerInfoType infoType) {
    auto it = InfoItems.find(infoType);
    if (it == InfoItems.end()) it = InfoItems.emplace(infoType, InfoItem()).first;
    return it->second;
}

// Reading must not add entries, so an unknown type gets a shared default item with value 0.
const PlayerInfoManager::InfoItem& PlayerInfoManager::Item(PlayerInfoType infoType) const {
    static const InfoItem empty;
    auto it = InfoItems.find(infoType);
    return it != InfoItems.end() ? it->second : empty;
}

int PlayerInfoManager::GetInfoValue(PlayerInfoType infoType) const {
    return Item(infoType).Value();
}

// The change events run even when the new value equals the old one.
void PlayerInfoManager::SetInfoValue(PlayerInfoType infoType, int value) {
    Item(infoType).SetValue(value);
    CallChangeEvents(infoType);
}

void PlayerInfoManager::ChangeInfoValue(PlayerInfoType infoType, int amount, bool useVipMultipler) {
    Item(infoType).ChangeCurrentValue(amount, useVipMultipler);
    CallChangeEvents(infoType);
}

int PlayerInfoManager::GetMaxValue(PlayerInfoType infoType) const {
    return Item(infoType).GetMaxValue();
}

float PlayerInfoManager::GetVipMult(PlayerInfoType infoType) const {
    return Item(infoType).GetVipMult();
}

void PlayerInfoManager::AddOnValueChangedEvent(PlayerInfoType infoType, OnInfoValueChanged onValueChanged) {
    // An empty function is dropped here, because calling one later would throw.
    if (onValueChanged) infoEvents[infoType].push_back(std::move(onValueChanged));
}

void PlayerInfoManager::AddSpendMoney(int money) {
    ChangeInfoValue(PlayerInfoType::TotalSpentMoney, money, false);
}

// Moving the mark after the store makes the next save wait for another full step.
void PlayerInfoManager::SaveItemInfoValue(PlayerInfoType infoType) {
    InfoItem& item = Item(infoType);
    if (!item.AvaibleToSave()) return;
    BaseProfile::StoreValue<int>(item.Value(), InfoKey(infoType));
    item.OnValueSave();
}

// Storage comes before the listeners, so they run with the value already handed over. Money goes
// to the mirror on each change, without waiting for its save step of 1000, because Start restores
// it from there.
void PlayerInfoManager::CallChangeEvents(PlayerInfoType infoType) {
    SaveItemInfoValue(infoType);
    if (infoType == PlayerInfoType::Money) PlayerPrefs::SetInt(MoneyMirrorKey, GetInfoValue(infoType));
    auto it = infoEvents.find(infoType);
    if (it == infoEvents.end()) return;
    std::deque<OnInfoValueChanged>& listeners = it->second;
    // By index: a listener may add listeners to this same list while it runs.
    for (std::size_t i = 0; i < listeners.size(); ++i) listeners[i](GetInfoValue(infoType));
}

// Stores the values whatever their save step and leaves the marks where they are. An object that
// is not the kept instance writes nothing.
void PlayerInfoManager::SaveAllInfoValues() {
    if (instance_ != this) return;
    for (const auto& [type, item] : InfoItems) BaseProfile::StoreValue<int>(item.Value(), InfoKey(type));
}

// Rebuilds each item from its default and then applies the stored value through the limits, so a
// stored level of 80 loads as 50. It sets the items directly, so listeners are not called.
void PlayerInfoManager::InitInfoDictionary() {
    const auto& defaults = ItemDefaultValues();
    for (PlayerInfoType type : kAllPlayerInfoTypes) {
        auto found = defaults.find(type);
        const InfoItem start = found != defaults.end() ? found->second : InfoItem();
        InfoItems.insert_or_assign(type, start);
        const int stored = BaseProfile::ResolveValue<int>(InfoKey(type), start.Value());
        InfoItem& item = InfoItems.at(type);
        item.SetValue(stored);
        // The mark stays at the start value: the first rise by one save step saves the loaded value.
    }
}

void PlayerInfoManager::ClearPlayerInfo() {
    for (PlayerInfoType type : kAllPlayerInfoTypes) {
        // The received gems are among the kept values, and the refund below depends on that. With
        // 120 received and 30 left, the reset ends at 120.
        if (std::find(NotClearedInfo.begin(), NotClearedInfo.end(), type) != NotClearedInfo.end()) continue;
        BaseProfile::ClearValue(InfoKey(type));
    }
    // A reset gives back every gem ever received (the gem purchases are wiped with it).
    const int receivedGems = BaseProfile::ResolveValue<int>(InfoKey(PlayerInfoType::AllReceivedGems), 0);
    BaseProfile::StoreValue<int>(receivedGems, InfoKey(PlayerInfoType::Gems));
    // Reloaded after the gems are stored, so the live items pick them up. Without the reload, the
    // next full save would write the old progress back.
    if (instance_ != nullptr) instance_->InitInfoDictionary();
    // Money is restored from the mirror at start: without this the money from before the reset
    // would come back with the next run.
    PlayerPrefs::SetInt(MoneyMirrorKey, instance_ != nullptr ? Money() : 0);
}

// --- handlers ---------------------------------------------------------------------------------

bool PlayerInfoManager::IsProgressScene(std::string_view sceneName) {
    return sceneName == "Game" || sceneName == "Menu";
}

// Adds the two listeners that feed the lifetime totals. They go in again on each load because
// OnSceneUnload empties the lists.
void PlayerInfoManager::OnSceneLoad(Scene scene, LoadSceneMode /*mode*/) {
    const std::string name(scene.name());
    if (!IsProgressScene(name)) return;
    AddOnValueChangedEvent(PlayerInfoType::Gems, [this](int value) { SaveRecievedGems(value); });
    AddOnValueChangedEvent(PlayerInfoType::Money, [this](int value) { AddReceivedMoney(value); });
    if (name == "Game") {
        // One subscription at a time, however often the game scene is loaded.
        if (pausePanelId_ >= 0) GameplayUtils::OnPausePanelOpen.Remove(pausePanelId_);
        pausePanelId_ = GameplayUtils::OnPausePanelOpen.Add([this] { OnPausePanelOpen(); });
    }
}

void PlayerInfoManager::OnSceneUnload(Scene scene) {
    const std::string name(scene.name());
    if (!IsProgressScene(name)) return;
    infoEvents.clear();
    if (name == "Game" && pausePanelId_ >= 0) {
        GameplayUtils::OnPausePanelOpen.Remove(pausePanelId_);
        pausePanelId_ = -1;
    }
    // Saved here as well, since falls and rises below the save step have not reached the profile
    // yet.
    SaveAllInfoValues();
}

void PlayerInfoManager::OnPausePanelOpen() {
    SaveAllInfoValues();
}

// The argument is the new total, so the change is taken from the item. Going from 50 to 80 gems
// adds 30 to the lifetime count; spending leaves it alone.
void PlayerInfoManager::SaveRecievedGems(int /*newGemsValue*/) {
    const int change = Item(PlayerInfoType::Gems).GetLastValueChange();
    if (change > 0) ChangeInfoValue(PlayerInfoType::AllReceivedGems, change, false);
}

void PlayerInfoManager::AddReceivedMoney(int /*money*/) {
    const int change = Item(PlayerInfoType::Money).GetLastValueChange();
    // A change of 0 passes too and notifies the listeners of the total without altering it. The
    // total has a default item, so it stops at 1000000.
    if (change >= 0) ChangeInfoValue(PlayerInfoType::TotalReceivedMoney, change, false);
}

// --- lifecycle --------------------------------------------------------------------------------

void PlayerInfoManager::Awake() {
    // A second instance is destroyed before it subscribes or loads anything. Start and OnDestroy
    // test the instance again so that it does nothing there either.
    if (instance_ != nullptr && instance_ != this) {
        Destroy(gameObject());
        return;
    }
    instance_.Keep(this);
    ProgressHolder::Register(this);
    sceneLoadedId_ =
        SceneManager::sceneLoaded.Add([this](Scene scene, LoadSceneMode mode) { OnSceneLoad(scene, mode); });
    sceneUnloadedId_ = SceneManager::sceneUnloaded.Add([this](Scene scene) { OnSceneUnload(scene); });
    InitInfoDictionary();
    DontDestroyOnLoad(gameObject());
}

void PlayerInfoManager::Start() {
    if (instance_ != this) return;
    // The mirror wins over the profile, which may lag behind: with 3000 in the profile and 3400 in
    // the mirror, the player has 3400. StartMoney applies when the key does not exist yet.
    SetMoney(PlayerPrefs::GetInt(MoneyMirrorKey, StartMoney));
    // A VIP level bought earlier is kept; a new player starts at 1.
    if (VipLevel() < 1) SetVipLevel(1);
}

// The handlers capture this object, so they have to be removed before it goes away.
void PlayerInfoManager::OnDestroy() {
    if (instance_ != this) return;
    SceneManager::sceneLoaded.Remove(sceneLoadedId_);
    SceneManager::sceneUnloaded.Remove(sceneUnloadedId_);
    if (pausePanelId_ >= 0) GameplayUtils::OnPausePanelOpen.Remove(pausePanelId_);
    pausePanelId_ = -1;
    ProgressHolder::Leave(this);
    instance_.Forget(this);
}

void PlayerInfoManager::OnApplicationPause(bool paused) {
    // Mobile systems can end a paused application without a quit call, so this may be the last
    // chance to save.
    if (paused) SaveAllInfoValues();
}

void PlayerInfoManager::OnApplicationQuit() {
    // The weapon controller is shut down before the save, so any progress it changes on the way
    // would still be stored.
    if (PlayerManager* playerManager = PlayerManager::instance(); playerManager != nullptr) {
        if (WeaponController* controller = playerManager->DefaultWeaponController(); controller != nullptr)
            controller->Deinitialization();
    }
    SaveAllInfoValues();
}

}  // namespace vc
