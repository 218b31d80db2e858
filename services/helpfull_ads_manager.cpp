#include "services/helpfull_ads_manager.h"

#include "engine/core/log.h"

namespace vc {

void HelpfullAdsManager::Awake() {
    instance_.Keep(this);
    AssistanceOffers::Register(this);
}

void HelpfullAdsManager::OnDestroy() {
    AssistanceOffers::Leave(this);
    instance_.Forget(this);
}

void HelpfullAdsManager::OfferAssistance(HelpfullAdsType type, std::function<void(bool)> callback) {
    if (!IsReady) {
        if (callback) callback(false);
        return;
    }
    // This build carries no offer kinds, so a ready manager has none of any type.
    engine::Log::Error({"HelpfullAds for ", kHelpfullAdsTypeMembers.Name(type), " type not found!"});
}

}  // namespace vc
