#pragma once
// MenuPanelManager: switches a screen's animated panels so one is open at a time (the menu, and the
// game's interface), plus the menu's bound actions: progress reset, quit, the policy page, ads.
// A panel is its Animator: the bool "Open" plays the open and close animation (PanelAnimator).
#include <string>
#include <string_view>

#include "engine/prelude.h"
#include "engine/anim/animator.h"

namespace vc {

class MenuPanelManager : public GameBehaviour {
public:
    // The animator flag that opens (true) and closes (false) a panel.
    static constexpr std::string_view AnimKey = "Open";

    // The panel opened when the scene starts.
    Ref<Animator> FirstOpen;
    // The page PrivacyPolicy() opens; a build setting.
    std::string PolicyUrl;

    MenuPanelManager();

    void OpenPanel(Animator* panelAnimator);
    void SwitchPanel(Animator* panelAnimator);
    Animator* GetCurrentPanel() const { return _currentPanelAnimator.get(); }

    void ResetSaves();
    void ExitApplication();
    void PrivacyPolicy();
    void ShowInter();
    void ShowOrlenInter();
    void ShowOrlenRewardedForCoins();
    void ShowOrlenRewardedForDiamonds();
    // The reward callbacks of the two rewarded offers.
    void OnCoinsRewardSuccess();
    void OnDiamondsRewardSuccess();
    // The free-cash button: offers the coins ad.
    void FreeCashWatchVedio();

protected:
    void Start() override;

private:
    // Initialised (enabled on an active object) and playing a controller.
    static bool CanAnimate(const Animator* animator);
    // The click sound, from an audio source on the manager's object.
    void PlayClick();
    void ShowRewarded(void (MenuPanelManager::*onReward)());

    Ref<Animator> _currentPanelAnimator;
};

}  // namespace vc
