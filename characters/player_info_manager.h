#pragma once
// PlayerInfoManager: the player's progress values (money, gems, experience, level, VIP level, upgrade
// points and lifetime totals) with their limits, VIP bonus, save step and change listeners. One
// instance lives for the whole run and is the framework's progress holder; the values are saved in
// the save profile and money is mirrored under the raw preference key "Money".
#include <array>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/scene_manager.h"
#include "engine/prelude.h"
#include "framework/save/player_info_type.h"
#include "framework/save/progress_holder.h"
#include "framework/scene_instance.h"

namespace vc {

class PlayerInfoManager : public GameBehaviour, public ProgressHolder {
public:
    static constexpr int UniversalMaxValue = 1000000;
    static constexpr int MoneyMaxValue = 2147000000;
    static constexpr int VipLvLmaxValue = 10;
    static constexpr int LevelMaxValue = 50;
    static constexpr int MoneyVipMultipler = 10;
    static constexpr int ExpVipMultipler = 20;

    // One progress value with its limits, VIP bonus and save step.
    class InfoItem {
    public:
        int minValue = 0;
        int maxValue = UniversalMaxValue;
        float vipMultipler = 1.0f;
        int changeToSave = 1;
        int currentValue = 0;
        int lastSavedValue = 0;
        int lastValueChange = 0;

        InfoItem() = default;
        // Copies limits, multiplier, step and value; the save mark becomes the copied value.
        InfoItem(const InfoItem& other);
        InfoItem& operator=(const InfoItem& other);
        InfoItem(int startValue, int minValue, int maxValue, float vipMultipler, int changeToSave);

        int Value() const { return currentValue; }
        // Changes by the difference, without the VIP bonus.
        void SetValue(int value);
        void ChangeCurrentValue(int amount, bool useVipMultipler);
        float GetVipMult() const;
        int GetMaxValue() const { return maxValue; }
        int GetLastValueChange() const { return lastValueChange; }
        // The value has risen by at least the save step since the save mark.
        bool AvaibleToSave() const;
        void OnValueSave() { lastSavedValue = currentValue; }
    };

    using OnInfoValueChanged = std::function<void(int)>;

    // The starting item of the types that do not start from the default item.
    static const std::map<PlayerInfoType, InfoItem>& ItemDefaultValues();
    // The values a profile reset keeps.
    static constexpr std::array<PlayerInfoType, 4> NotClearedInfo = {
        PlayerInfoType::AllReceivedGems, PlayerInfoType::TotalReceivedMoney, PlayerInfoType::TotalSpentMoney,
        PlayerInfoType::TotalTimeInGame};

    static PlayerInfoManager* Instance() { return instance_; }

    std::map<PlayerInfoType, InfoItem> InfoItems;
    // A deque, so listeners added while the list is being called never move the running one.
    std::map<PlayerInfoType, std::deque<OnInfoValueChanged>> infoEvents;

    // Static properties over Instance; without an instance they read 0 and writes are dropped.
    static int Money() { return StaticGet(PlayerInfoType::Money); }
    static void SetMoney(int value) { StaticSet(PlayerInfoType::Money, value); }
    static int Gems() { return StaticGet(PlayerInfoType::Gems); }
    static void SetGems(int value) { StaticSet(PlayerInfoType::Gems, value); }
    static int Experience() { return StaticGet(PlayerInfoType::Experience); }
    static void SetExperience(int value) { StaticSet(PlayerInfoType::Experience, value); }
    static int Level() { return StaticGet(PlayerInfoType::LvL); }
    static void SetLevel(int value) { StaticSet(PlayerInfoType::LvL, value); }
    static int VipLevel() { return StaticGet(PlayerInfoType::VipLvL); }
    static void SetVipLevel(int value) { StaticSet(PlayerInfoType::VipLvL, value); }
    static int UpgradePoints() { return StaticGet(PlayerInfoType::UpgradePoints); }
    static void SetUpgradePoints(int value) { StaticSet(PlayerInfoType::UpgradePoints, value); }
    static int AllRecievedGems() { return StaticGet(PlayerInfoType::AllReceivedGems); }
    static void SetAllRecievedGems(int value) { StaticSet(PlayerInfoType::AllReceivedGems, value); }
    static int TotalReceivedMoney() { return StaticGet(PlayerInfoType::TotalReceivedMoney); }
    static void SetTotalReceivedMoney(int value) { StaticSet(PlayerInfoType::TotalReceivedMoney, value); }
    static int TotalSpentMoney() { return StaticGet(PlayerInfoType::TotalSpentMoney); }
    static void SetTotalSpentMoney(int value) { StaticSet(PlayerInfoType::TotalSpentMoney, value); }
    static int TotalTimeInGame() { return StaticGet(PlayerInfoType::TotalTimeInGame); }
    static void SetTotalTimeInGame(int value) { StaticSet(PlayerInfoType::TotalTimeInGame, value); }

    int GetInfoValue(PlayerInfoType infoType) const override;
    void SetInfoValue(PlayerInfoType infoType, int value) override;
    void ChangeInfoValue(PlayerInfoType infoType, int amount, bool useVipMultipler);
    int GetMaxValue(PlayerInfoType infoType) const;
    float GetVipMult(PlayerInfoType infoType) const;
    // Appends a listener; lists are emptied when the game or menu scene unloads.
    void AddOnValueChangedEvent(PlayerInfoType infoType, OnInfoValueChanged onValueChanged);
    void AddSpendMoney(int money);

    // Deletes the stored progress values that are not protected from clearing, gives back the gems
    // ever received and reloads the live values.
    static void ClearPlayerInfo();
    void SaveAllInfoValues();
    void InitInfoDictionary();
    void SaveItemInfoValue(PlayerInfoType infoType);
    void CallChangeEvents(PlayerInfoType infoType);

    void OnSceneLoad(Scene scene, LoadSceneMode mode);
    void OnSceneUnload(Scene scene);
    void OnPausePanelOpen();
    void SaveRecievedGems(int newGemsValue);
    void AddReceivedMoney(int money);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    static int StaticGet(PlayerInfoType infoType);
    static void StaticSet(PlayerInfoType infoType, int value);
    InfoItem& Item(PlayerInfoType infoType);
    const InfoItem& Item(PlayerInfoType infoType) const;
    static bool IsProgressScene(std::string_view sceneName);

    static inline SceneInstance<PlayerInfoManager> instance_;
    int sceneLoadedId_ = -1;
    int sceneUnloadedId_ = -1;
    int pausePanelId_ = -1;
};

}  // namespace vc
