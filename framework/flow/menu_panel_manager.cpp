#include "framework/flow/menu_panel_manager.h"

#include "engine/audio/audio_source.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "framework/flow/ad_requests.h"
#include "framework/flow/privacy_policy.h"
#include "framework/save/base_profile.h"

namespace vc {

MenuPanelManager::MenuPanelManager() : PolicyUrl(PrivacyPolicy::kDefaultPolicyUrl) {
    RegisterInvocable("ResetSaves", &MenuPanelManager::ResetSaves);
    RegisterInvocable("ExitApplication", &MenuPanelManager::ExitApplication);
    RegisterInvocable("PrivacyPolicy", &MenuPanelManager::PrivacyPolicy);
    RegisterInvocable("ShowInter", &MenuPanelManager::ShowInter);
    RegisterInvocable("ShowOrlenInter", &MenuPanelManager::ShowOrlenInter);
    RegisterInvocable("ShowOrlenRewardedForCoins", &MenuPanelManager::ShowOrlenRewardedForCoins);
    RegisterInvocable("ShowOrlenRewardedForDiamonds", &MenuPanelManager::ShowOrlenRewardedForDiamonds);
}

bool MenuPanelManager::CanAnimate(const Animator* animator) {
    return animator != nullptr && animator->isInitialized() && animator->hasController();
}

void MenuPanelManager::PlayClick() {
    AudioSource* click = GetComponent<AudioSource>();
    if (click != nullptr && click->isActiveAndEnabled()) click->Play();
}

void MenuPanelManager::Start() {
    if (FirstOpen && !_currentPanelAnimator) OpenPanel(FirstOpen.get());
}

void MenuPanelManager::OpenPanel(Animator* panelAnimator) {
    if (panelAnimator == nullptr) {
        Log::Error("MenuPanelManager: no panel to open");
        return;
    }
    if (panelAnimator == _currentPanelAnimator.get()) return;
    if (Animator* current = _currentPanelAnimator.get()) {
        if (CanAnimate(current)) current->SetBool(AnimKey, false);
        current->gameObject()->SetActive(false);
    }
    panelAnimator->gameObject()->SetActive(true);
    if (CanAnimate(panelAnimator)) panelAnimator->SetBool(AnimKey, true);
    _currentPanelAnimator = panelAnimator;
    PlayClick();
}

void MenuPanelManager::SwitchPanel(Animator* panelAnimator) {
    Log::Info("InElse");
    if (panelAnimator == nullptr) {
        Log::Error("MenuPanelManager: no panel to switch to");
        return;
    }
    if (Animator* current = _currentPanelAnimator.get()) {
        if (CanAnimate(current)) current->SetBool(AnimKey, false);
        current->gameObject()->SetActive(false);
    }
    // The arriving panel's flag is cleared before it wakes, which leaves an inactive panel untouched.
    if (CanAnimate(panelAnimator)) panelAnimator->SetBool(AnimKey, false);
    panelAnimator->gameObject()->SetActive(true);
    _currentPanelAnimator = panelAnimator;
    PlayClick();
}

void MenuPanelManager::ResetSaves() {
    BaseProfile::ClearBaseProfileWithoutSystemSettings();
}

void MenuPanelManager::ExitApplication() {
    Application::Quit();
}

void MenuPanelManager::PrivacyPolicy() {
    Application::OpenURL(PolicyUrl);
}

void MenuPanelManager::ShowInter() {
    AdRequests* ads = AdRequests::Current();
    if (ads == nullptr) {
        Log::Warning("MenuPanelManager: no ad wrapper for the interstitial");
        return;
    }
    ads->ShowInterstitial();
}

void MenuPanelManager::ShowOrlenInter() {
    ShowInter();
}

void MenuPanelManager::ShowRewarded(void (MenuPanelManager::*onReward)()) {
    // There is no reachability query yet: an offline build never has a rewarded ad ready, and the
    // wrapper's readiness is the gate that holds here.
    AdRequests* ads = AdRequests::Current();
    if (ads == nullptr || !ads->RewardedVideoReady()) return;
    ads->ShowRewardedVideo([self = Ref<MenuPanelManager>(this), onReward] {
        if (MenuPanelManager* m = self.get()) (m->*onReward)();
    });
}

void MenuPanelManager::ShowOrlenRewardedForCoins() {
    ShowRewarded(&MenuPanelManager::OnCoinsRewardSuccess);
}

void MenuPanelManager::ShowOrlenRewardedForDiamonds() {
    ShowRewarded(&MenuPanelManager::OnDiamondsRewardSuccess);
}

void MenuPanelManager::OnCoinsRewardSuccess() {
    if (AdRequests* ads = AdRequests::Current()) ads->PayRewardedCoins(100);
}

void MenuPanelManager::OnDiamondsRewardSuccess() {
    if (AdRequests* ads = AdRequests::Current()) ads->PayRewardedGems(100);
}

// Setting the coins flag without an ad left it standing, so the next reward of any kind (a throw
// refill, the gems) paid coins instead: the free-cash button offers the coins ad, and the flag is
// set only when that reward is granted.
void MenuPanelManager::FreeCashWatchVedio() {
    ShowOrlenRewardedForCoins();
}

}  // namespace vc
