// The weapon slot purchase: the "Buy slot?" question, when Yes is offered, what Yes and No do to the
// gems, the bought items and the game's pause, and a scene without the panel.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "characters/player_info_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "framework/gameplay_utils.h"
#include "shop_ui/game_item.h"
#include "shop_ui/shop_manager.h"
#include "shop_ui/weapon_dialog_panel.h"
#include "support/headless_world.h"
#include "weapons/weapon_set.h"

namespace vc {
namespace {

// Follows a weapon slot purchase from BuyWeaponSlot through the panel's Yes or No to the player's
// gems, the gems store and the slot itself. The fixture builds a locked slot whose unlocking item
// costs gems, and each test adds a panel only if it needs one. Ask opens the question with a
// callback that counts its runs, so a test sees whether the action followed the purchase. Owning
// the item is what makes the slot available, so nothing sets the slot's state directly.
constexpr int kSlotPrice = 50;

class SlotPurchase : public HeadlessWorld {
protected:
    // The slot stays locked until item 70 is owned. Its gemPrice of 1 only selects gems as the
    // currency, and the 50 in price is what gets charged.
    void SetUp() override {
        HeadlessWorld::SetUp();
        ShopManager::ForgetLoaded();
        GameObject::Create("Info")->AddComponent<PlayerInfoManager>();
        auto* unlock = GameObject::Create("SlotItem")->AddComponent<GameItem>();
        unlock->ID = 70;
        unlock->ShopVariables.price = kSlotPrice;
        unlock->ShopVariables.gemPrice = 1;
        unlock->ShopVariables.MaxAmount = 1;
        slot.WeaponSlotType = WeaponSlotTypes::Heavy;
        slot.BuyToUnlock = unlock;
    }
    // A test may end with the game paused, as the last one does. Resuming can bring back a scale
    // the test had set, such as 0.75, so the scale is then put back to 1 for the next test.
    void TearDown() override {
        ShopManager::ForgetLoaded();
        GameplayUtils::ResumeGame(false);
        Time::SetTimeScale(1.0f);
        HeadlessWorld::TearDown();
    }

    WeaponDialogPanel* MakePanel() {
        GameObject* root = GameObject::Create("WeaponDialog");
        auto* panel = root->AddComponent<WeaponDialogPanel>();
        panel->Content = GameObject::Create("Content", root);
        panel->QuestionText = GameObject::Create("Question", panel->Content.get())->AddComponent<Text>();
        panel->YesButton = GameObject::Create("Yes", panel->Content.get())->AddComponent<Button>();
        panel->NoButton = GameObject::Create("No", panel->Content.get())->AddComponent<Button>();
        // The content starts hidden, so finding it active after Ask shows that the question opened
        // it.
        panel->Content->SetActive(false);
        return panel;
    }
    // The callback captures the fixture and counts its runs; it is expected only after a completed
    // purchase.
    void Ask() {
        WeaponDialogPanel::BuyWeaponSlot(slot, [this] { ++actions; });
    }

    WeaponSlot slot;
    int actions = 0;
};

TEST_F(SlotPurchase, YesBuysTheSlotForItsGemsThenRunsTheAction) {
    PlayerInfoManager::SetGems(80);
    WeaponDialogPanel* panel = MakePanel();
    ASSERT_FALSE(slot.Available());

    Ask();
    ASSERT_TRUE(panel->IsOpen());
    EXPECT_TRUE(panel->Content->activeSelf());
    EXPECT_EQ(panel->QuestionText->text(), "Buy slot?");
    // The click is asserted because a button that refused it would make the checks below fail for
    // the wrong reason.
    ASSERT_TRUE(panel->YesButton->Click());

    EXPECT_EQ(PlayerInfoManager::Gems(), 80 - kSlotPrice);
    EXPECT_TRUE(slot.Available());
    EXPECT_EQ(actions, 1);
    EXPECT_FALSE(panel->IsOpen());
    EXPECT_FALSE(panel->Content->activeSelf());
}

TEST_F(SlotPurchase, NoBuysNothingAndRunsNothing) {
    PlayerInfoManager::SetGems(80);
    WeaponDialogPanel* panel = MakePanel();
    Ask();
    ASSERT_TRUE(panel->NoButton->Click());
    EXPECT_EQ(PlayerInfoManager::Gems(), 80);
    EXPECT_FALSE(slot.Available());
    EXPECT_EQ(actions, 0);
    EXPECT_FALSE(panel->IsOpen());
}

// When owned is true, the unlocking item is granted before the question is asked.
struct RefusedCase {
    const char* name;
    int gems;
    bool owned;
};

void PrintTo(const RefusedCase& c, std::ostream* os) {
    *os << c.name;
}

class RefusedPurchase : public SlotPurchase, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedPurchase, YesIsNotOfferedAndBuysNothing) {
    const RefusedCase& c = GetParam();
    PlayerInfoManager::SetGems(c.gems);
    // Give adds the item without charging for it, so the gems must still equal the starting amount
    // at the end.
    if (c.owned) ShopManager::Give(slot.BuyToUnlock.get(), true);
    WeaponDialogPanel* panel = MakePanel();

    Ask();
    ASSERT_TRUE(panel->IsOpen());
    EXPECT_FALSE(panel->YesButton->interactable);
    // Even a Yes that does not come through the button buys nothing.
    panel->Yes();
    EXPECT_EQ(PlayerInfoManager::Gems(), c.gems);
    EXPECT_EQ(ShopManager::GetBIValue(70, true), c.owned ? 1 : 0);
    EXPECT_EQ(actions, 0);
    EXPECT_FALSE(panel->IsOpen());
}

// 49 gems is one short of the price. 500 is plenty, so in the second case only the ownership can
// refuse the purchase.
INSTANTIATE_TEST_SUITE_P(SlotPurchase, RefusedPurchase,
                         ::testing::Values(RefusedCase{"TooFewGems", kSlotPrice - 1, false},
                                           RefusedCase{"AlreadyBought", 500, true}),
                         [](const ::testing::TestParamInfo<RefusedCase>& info) {
                             return std::string(info.param.name);
                         });

// MakePanel is not called, so the request has nowhere to ask: it logs once and drops the action
// without running it.
TEST_F(SlotPurchase, WithoutAPanelNothingIsBought) {
    PlayerInfoManager::SetGems(80);
    engine::LogCapture log;
    Ask();
    EXPECT_EQ(log.Count("No weapon dialog panel"), 1);
    EXPECT_EQ(PlayerInfoManager::Gems(), 80);
    EXPECT_FALSE(slot.Available());
    EXPECT_EQ(actions, 0);
}

// The question stops time and the answer must restore 0.75, not a plain 1.
TEST_F(SlotPurchase, AQuestionDuringPlayHoldsTheGameUntilAnswered) {
    WeaponDialogPanel* panel = MakePanel();
    Time::SetTimeScale(0.75f);
    Ask();
    EXPECT_EQ(Time::timeScale(), 0.0f);
    panel->No();
    EXPECT_EQ(Time::timeScale(), 0.75f);

    // Asked from a paused screen (the weapon panel), the answer leaves the game paused.
    GameplayUtils::PauseGame();
    // The game was already paused before this question, so No must not end a pause that the panel
    // did not start.
    Ask();
    panel->No();
    EXPECT_EQ(Time::timeScale(), 0.0f);
}

}  // namespace
}  // namespace vc
