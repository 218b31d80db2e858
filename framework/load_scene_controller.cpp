#include "framework/load_scene_controller.h"

#include <string>

#include "engine/core/scene_manager.h"
#include "engine/prelude.h"
#include "framework/m_application.h"

namespace vc {

LoadSceneController::LoadSceneController() {
    RegisterInvocable("Load", &LoadSceneController::Load);
    RegisterInvocable("DelayLoad", &LoadSceneController::DelayLoad);
}

void LoadSceneController::Load() {
    Invoke("DelayLoad", Delay);
}

void LoadSceneController::DelayLoad() {
    if (auto* loader = Loader.get()) {
        // The menu state travels with either way of loading, so the menu opens where it was asked to.
        PassOnMenuState();
        loader->LoadScene(std::string(Constants::SceneName(SceneToLoad)));
        return;
    }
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
