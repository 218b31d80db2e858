// The developer panel: shown only with the developer keys on; its money press also writes the raw
// "Money" key, and its health press sets the player's health maximum and value.
#include <gtest/gtest.h>

#include "characters/damage/hit_entity.h"
#include "characters/player_info_manager.h"
#include "characters/player_interactions_manager.h"
#include "characters/player_manager.h"
#include "engine/core/game_object.h"
#include "engine/input/input_devices.h"
#include "engine/storage/player_prefs.h"
#include "shop_ui/cheat_manager.h"
#include "support/headless_world.h"

namespace vc {
namespace {

// Builds a developer panel and checks when it shows and what its presses change. The developer key
// switch is global input state, so it has to be set before a panel is made and is turned off again
// after each test. The press test also needs a player, his managers and one frame before it
// touches the panel's buttons.
class Cheats : public HeadlessWorld {
protected:
    void TearDown() override {
        InputDevices::SetDeveloperKeys(false);
        HeadlessWorld::TearDown();
    }
    // The host is inactive until cheatPanel is assigned, so the component finds its panel when the
    // host is switched on.
    CheatManager* MakePanel() {
        GameObject* host = GameObject::Create("Cheats");
        host->SetActive(false);
        GameObject* panel = GameObject::Create("Panel", host);
        auto* cheats = host->AddComponent<CheatManager>();
        cheats->cheatPanel = panel;
        host->SetActive(true);
        return cheats;
    }
};

TEST_F(Cheats, PanelShowsOnlyWithDeveloperKeys) {
    for (bool keys : {false, true}) {
        InputDevices::SetDeveloperKeys(keys);
        EXPECT_EQ(MakePanel()->cheatPanel->activeSelf(), keys);
    }
}

TEST_F(Cheats, MoneyAndHealthPresses) {
    GameObject::Create("PlayerInfo")->AddComponent<PlayerInfoManager>();
    HitEntity* player = GameObject::Create("Player")->AddComponent<HitEntity>();
    player->Initialization(true);
    GameObject::Create("PlayerManager")->AddComponent<PlayerManager>()->SetPlayer(player);
    GameObject::Create("Interactions")->AddComponent<PlayerInteractionsManager>();
    CheatManager* cheats = MakePanel();
    cheats->moneyForAdd = 250;
    cheats->healthForAdd = 900;
    Step(1);
    const int before = PlayerInfoManager::Money();
    cheats->AddMoney();
    EXPECT_EQ(PlayerInfoManager::Money(), before + 250);
    // The fallback of -1 keeps a missing key from passing as a balance.
    EXPECT_EQ(PlayerPrefs::GetInt("Money", -1), before + 250);
    cheats->AddHealth();
    // Both values must reach 900, so the new health is not held down by the old maximum.
    EXPECT_FLOAT_EQ(player->Health.Max, 900.0f);
    EXPECT_FLOAT_EQ(player->Health.Current, 900.0f);
}

}  // namespace
}  // namespace vc
