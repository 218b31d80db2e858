/*
 * Loads the scene in the background once enabled, holding back its activation while Update copies
 * the progress to the bar, until kActivationPoint is reached.
 */
#include "framework/loading_gameplay.h"

#include "engine/prelude.h"

namespace vc {

void LoadingGamePlay::OnEnable() {
    async = SceneManager::LoadSceneAsync(scene);
    if (async != nullptr) async->allowSceneActivation = false;
}

void LoadingGamePlay::Update() {
    if (async == nullptr) return;
    progress = async->progress();
    if (auto* bar = ProgressBar.get()) bar->SetValue(progress);
    if (progress >= kActivationPoint) async->allowSceneActivation = true;
}

}  // namespace vc
