#pragma once
// HelpfullAdsManager: the help-offer manager of a game scene. It answers the help the gameplay asks
// for (AssistanceOffers); this build has no offers to show, so it is never ready and every offer is
// refused at once. The last one to wake is the instance.
#include <functional>

#include "engine/prelude.h"
#include "framework/flow/assistance_offers.h"
#include "framework/scene_instance.h"

namespace vc {

class HelpfullAdsManager : public GameBehaviour, public AssistanceOffers {
public:
    // Seconds between two offers.
    float HelpTimerLength = 60.0f;
    // Offers are shown only while set; nothing sets it in this build.
    bool IsReady = false;

    // The manager that woke last; null when there is none.
    static HelpfullAdsManager* Instance() { return instance_; }

    // Not ready: answers false to the callback (nothing without one).
    void OfferAssistance(HelpfullAdsType type, std::function<void(bool)> callback) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static inline SceneInstance<HelpfullAdsManager> instance_;
};

}  // namespace vc
