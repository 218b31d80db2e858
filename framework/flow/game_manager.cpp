#include "framework/flow/game_manager.h"

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/prelude.h"
#include "framework/flow/ad_requests.h"

namespace vc {

GameManager* GameManager::Instance() {
    if (GameManager* kept = instance.get()) return kept;
    return Object::FindObjectOfType<GameManager>();
}

void GameManager::Awake() {
    instance.KeepFirst(this);
    StartCoroutine(ShowBannerLater());
}

void GameManager::Start() {
    // The frame rate then follows the platform's target frame rate.
    QualitySettings::vSyncCount = 0;
}

void GameManager::OnDestroy() {
    instance.Forget(this);
}

Routine GameManager::ShowBannerLater() {
    co_await WaitForSeconds{kBannerDelay};
    // The ad wrapper is made by the first scene; a game scene started on its own has none.
    if (AdRequests* ads = AdRequests::Current()) {
        ads->ShowBanner();
    } else {
        Log::Warning("GameManager: no ad wrapper, the banner is not shown");
    }
}

}  // namespace vc
