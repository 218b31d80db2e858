#pragma once
// SyncStoredData: converts the progress of a profile written by an older version of the game into a
// fresh start with exchanged money and experience, once per version string, and shows the player
// the old and new values for a few seconds. A store that held no progress when this run began is a
// new player's and is only marked with the version. The panel shows the result (or that the profile
// is current) for a few seconds; with nothing to show it hides at once.
#include <string>
#include <string_view>
#include <vector>

#include "engine/prelude.h"
#include "engine/ui/text.h"

namespace vc {

class SyncStoredData : public GameBehaviour {
public:
    // The raw preference key (outside the profile prefix) of the version string.
    static constexpr std::string_view VersionKeyHesh = "VersionKey";
    // Seconds of game time the result stays on screen.
    static constexpr float PanelShowTime = 5.0f;

    // Reads one old weapon flag (whether the old save format marked the weapon as owned) for the
    // exchange; it may throw when its owner is missing, before anything is written. The shop's store
    // profile owns the flags: content/ registers the reader at start-up.
    using OldWeaponReader = bool (*)(const std::string& weaponName);
    static void SetOldWeaponReader(OldWeaponReader reader);

    SyncStoredData();

    bool work = true;
    std::string VersionKey;
    float MoneyExchangeRate = 1.0f;
    float ExpExchangeRate = 1.0f;
    // Where the result is shown.
    Ref<Text> debug;
    Ref<GameObject> Panel;

    int currentMoney = 0;
    int currentSP = 0;
    int currentExp = 0;
    int newMoney = 0;
    int newExp = 0;
    std::vector<std::string> WeaponsNames;

    // True when the stored version string is missing or differs from VersionKey.
    bool UserHaventActualVersionKey();
    // Collects the old money (plus the legacy weapons), experience and upgrade points; true when
    // there is money or experience to convert.
    bool HaveDataForSave();
    void ClearAllPrefs();
    void DisablePanel();

protected:
    void Awake() override;
    void Start() override;

private:
    static inline OldWeaponReader oldWeaponReader_ = nullptr;

    void Migrate();
    void WriteVersionKey();
};

}  // namespace vc
