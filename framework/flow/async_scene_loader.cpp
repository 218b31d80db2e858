#include "framework/flow/async_scene_loader.h"

#include "engine/core/scene_manager.h"
#include "engine/prelude.h"
#include "framework/flow/ad_requests.h"
#include "framework/flow/scene_preload.h"

namespace vc {

AsyncSceneLoader::AsyncSceneLoader() {
    RegisterInvocable("ShowOrlenInter", &AsyncSceneLoader::ShowOrlenInter);
}

void AsyncSceneLoader::LoadScene(const std::string& name) {
    StartCoroutine(LoadRoutine(name));
}

void AsyncSceneLoader::ShowOrlenInter() {
    if (AdRequests* ads = AdRequests::Current()) ads->ShowInterstitial();
}

Routine AsyncSceneLoader::LoadRoutine(std::string name) {
    loading = true;
    progress = 0.0f;
    if (auto* panel = m_Panel.get()) panel->SetActive(true);
    // The scene's own preparation runs through the wait and the loading frames.
    ScenePreload::Start(name);
    co_await WaitForSeconds{time};

    AsyncOperation* load = SceneManager::LoadSceneAsync(name);
    if (load == nullptr) {
        // The scene manager has logged the unknown name; nothing is loading any more.
        loading = false;
        co_return;
    }
    load->allowSceneActivation = false;
    // The operation is not read again once activation is allowed: it completes with that frame.
    bool allowed = false;
    while (!allowed) {
        progress = load->progress();
        if (auto* slider = m_Slider.get()) slider->SetValue(progress);
        if (progress >= kActivationPoint) {
            load->allowSceneActivation = true;
            allowed = true;
        }
        co_await NextFrame{};
    }
    loading = false;
}

}  // namespace vc
