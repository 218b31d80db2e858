/*
 * Start queues Switch by its registered name, to run after TimeDelay whole seconds; Switch then
 * loads SceneName.
 */
#include "framework/flow/scene_switch_pellorin.h"

#include "engine/core/scene_manager.h"
#include "engine/prelude.h"

namespace vc {

SceneSwitch_Pellorin::SceneSwitch_Pellorin() {
    RegisterInvocable("Switch", &SceneSwitch_Pellorin::Switch);
}

void SceneSwitch_Pellorin::Start() {
    Invoke("Switch", static_cast<float>(TimeDelay));
}

void SceneSwitch_Pellorin::Switch() {
    SceneManager::LoadScene(SceneName);
}

}  // namespace vc
