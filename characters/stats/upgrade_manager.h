#pragma once
// UpgradeManager: the upgrade panel's logic. A raise costs one upgrade point, needs the player level
// that LevelPerStatLevel gives for the stat's current level and stops at level 5; it refills the
// player's health and stamina. UpgradeElement is one stat's raise button with its level bar;
// UpgradePanel one tab of the panel.
#include <string>
#include <vector>

#include "engine/prelude.h"
#include "framework/save/stats_list.h"
#include "framework/scene_instance.h"

namespace engine {
class Image;
class Slider;
}  // namespace engine

namespace vc {

enum class PanelsList : int {
    none = -1,
    MeleeWeapon = 0,
    RangeWeapon = 1,
    Fly = 2,
    Personage = 3,
    Car = 4,
    Defence = 5,
    Special = 6,
};

struct UpgradePanel {
    std::string name;
    PanelsList type = PanelsList::none;
    Ref<GameObject> OnState;
    Ref<GameObject> OffState;
};

class UpgradeElement;

class UpgradeManager : public GameBehaviour {
public:
    // Set on creation when unset; looked up in the scene on first use otherwise.
    static UpgradeManager* Instance() { return instance_.GetOrFind(true); }

    std::vector<UpgradePanel> Panels;
    // Entry i: the player level needed to raise a stat from level i.
    std::vector<int> LevelPerStatLevel;

    void Upgrade(UpgradeElement& element);
    void UpgradeStat(UpgradeElement& element) { Upgrade(element); }
    // An empty table allows every raise, and so does a player level at or past the last entry;
    // otherwise the entry of the stat's level, and a level past the table's end is not allowed.
    bool EnoughLevelForStatUping(const UpgradeElement& element) const;
    void SwitchBackground(PanelsList panel);

protected:
    void Awake() override { instance_.KeepFirst(this); }
    void OnDestroy() override { instance_.Forget(this); }

private:
    static inline SceneInstance<UpgradeManager> instance_;
};

class UpgradeElement : public GameBehaviour {
public:
    PanelsList panel = PanelsList::none;
    StatsList stat = StatsList::none;
    Ref<Image> ButtonImage;
    // The stat's level, 0 to 5.
    Ref<Slider> progressBar;

    // Upgrade points above 0 and the level rule allows.
    bool IsCanRaise() const;
    void Upgrade();
    void SwitchButton();
    void UpdateButtonImage();
    void OnUpgradePointsChangeHandler(int upgradePoints);
    void ShowLevel(int level);

protected:
    void Start() override;
    void OnEnable() override;
};

}  // namespace vc
