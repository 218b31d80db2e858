// The help-offer manager: it stands for the help offers while it lives, and as it has no offer to
// show it refuses each one at once.
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "framework/flow/assistance_offers.h"
#include "services/helpfull_ads_manager.h"
#include "support/headless_world.h"

namespace vc {
namespace {

using HelpOffers = HeadlessWorld;

// Creates and destroys the help-offer manager to check its registration, then sends it offers with
// its ready flag off and on. It must be reachable straight after AddComponent and gone straight
// after DestroyImmediate, with no frame run in between. While not ready it answers false through
// the callback; when ready but without a matching offer it logs a line and leaves the callback
// uncalled.
TEST_F(HelpOffers, RegisteredWhileItLives) {
    GameObject* host = GameObject::Create("Help");
    auto* manager = host->AddComponent<HelpfullAdsManager>();
    EXPECT_EQ(AssistanceOffers::Current(), manager);
    EXPECT_EQ(HelpfullAdsManager::Instance(), manager);
    Object::DestroyImmediate(host);
    EXPECT_EQ(AssistanceOffers::Current(), nullptr);
    EXPECT_EQ(HelpfullAdsManager::Instance(), nullptr);
}

TEST_F(HelpOffers, NotReadyRefusesAtOnce) {
    auto* manager = GameObject::Create("Help")->AddComponent<HelpfullAdsManager>();
    for (HelpfullAdsType type : {HelpfullAdsType::Ammo, HelpfullAdsType::Stamina}) {
        // The optional starts empty, so a callback that never ran is told apart from one that
        // answered false.
        std::optional<bool> answer;
        AssistanceOffers::Current()->OfferAssistance(type, [&](bool given) { answer = given; });
        EXPECT_EQ(answer, false);
    }
    engine::LogCapture log;
    // A null callback is accepted while the manager is not ready, and the refusal logs nothing.
    manager->OfferAssistance(HelpfullAdsType::Ammo, nullptr);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(HelpOffers, ReadyWithoutAnOfferOfTheTypeSaysSo) {
    auto* manager = GameObject::Create("Help")->AddComponent<HelpfullAdsManager>();
    manager->IsReady = true;
    engine::LogCapture log;
    bool called = false;
    manager->OfferAssistance(HelpfullAdsType::Ammo, [&](bool) { called = true; });
    EXPECT_EQ(log.Count("HelpfullAds for Ammo type not found!"), 1);
    EXPECT_FALSE(called);
}

}  // namespace
}  // namespace vc
