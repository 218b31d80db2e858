#include "content/scene_registry.h"

#include "content/physics_layers.h"
#include "engine/core/scene_manager.h"
#include "engine/prelude.h"
#include "framework/scene_preload.h"

namespace vc {

void RegisterScenes() {
    RegisterPhysicsLayers();
    // Registration order is the build order: "Consent" is index 0, "Splash" index 1.
    SceneManager::RegisterScene("Consent", BuildConsentScene);
    SceneManager::RegisterScene("Splash", BuildSplashScene);
    SceneManager::RegisterScene("Menu", BuildMenuScene);
    SceneManager::RegisterScene("PerformanceDetecting", BuildPerformanceDetectingScene);
    SceneManager::RegisterScene("Game", BuildGameScene);
    ScenePreload::Register("Game", PreloadGameScene);
    // The splash's skip action asks for the menu by its older name.
    SceneManager::RegisterAlias("MAINMENU", "Menu");
}

}  // namespace vc
