/*
 * Registers delaydya under its name; calling it loads a scene by build index.
 */
#include "framework/flow/splash.h"

#include "engine/core/scene_manager.h"
#include "engine/prelude.h"

namespace vc {

Splash::Splash() {
    RegisterInvocable("delaydya", &Splash::delaydya);
}

void Splash::delaydya() {
    SceneManager::LoadScene(kNextBuildIndex);
}

}  // namespace vc
