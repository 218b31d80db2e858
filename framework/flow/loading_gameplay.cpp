/*
 * Enabling starts the preload and a held background load; Update then copies the load's progress
 * to the bar and, from 0.9 on, lets the scene activate.
 */
#include "framework/flow/loading_gameplay.h"

#include "engine/prelude.h"
#include "framework/flow/scene_preload.h"

namespace vc {

void LoadingGamePlay::OnEnable() {
    ScenePreload::Start(scene);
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
