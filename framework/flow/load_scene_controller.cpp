#include "framework/flow/load_scene_controller.h"

#include <string>

#include "engine/core/scene_manager.h"
#include "engine/prelude.h"
#include "framework/flow/m_application.h"
#include "framework/flow/scene_preload.h"

namespace vc {

LoadSceneController::LoadSceneController() {
    RegisterInvocable("Load", &LoadSceneController::Load);
    RegisterInvocable("DelayLoad", &LoadSceneController::DelayLoad);
}

void LoadSceneController::Load() {
    Invoke("DelayLoad", Delay);
}

void LoadSceneController::DelayLoad() {
    const std::string scene(Constants::SceneName(SceneToLoad));
    if (auto* loader = Loader.get()) {
        // The loader takes the scene alone: the menu state is left as it is.
        loader->LoadScene(scene);
        return;
    }
    ScenePreload::Start(scene);
    // A controller deactivated since Load() runs no routine (its delayed call still comes): then the
    // load goes at once rather than not at all.
    if (!StartCoroutine(DirectLoad())) LoadNow();
}

void LoadSceneController::LoadNow() const {
    PassOnMenuState();
    SceneManager::LoadScene(std::string(Constants::SceneName(SceneToLoad)));
}

void LoadSceneController::PassOnMenuState() const {
    if (MenuState != Constants::MenuState::None) MApplication::MenuState() = MenuState;
}

Routine LoadSceneController::DirectLoad() {
    // A short pause before the load, waited out without stalling the frame loop.
    co_await WaitForSecondsRealtime{kDirectLoadPause};
    LoadNow();
}

}  // namespace vc
