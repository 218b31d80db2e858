#pragma once
// LoadSceneController: loads one of the game's scenes after a delay, through an asynchronous loader
// when one is set; a load without a loader also hands the menu state on to the next scene.
#include "engine/core/game_behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "framework/flow/async_scene_loader.h"
#include "framework/flow/constants.h"

namespace vc {

class LoadSceneController : public engine::GameBehaviour {
public:
    // The pause before a direct load, in real seconds; the frame loop keeps running meanwhile.
    static constexpr float kDirectLoadPause = 0.5f;

    Constants::Scenes SceneToLoad = Constants::Scenes::Menu;
    Constants::MenuState MenuState = Constants::MenuState::None;
    engine::Ref<AsyncSceneLoader> Loader;
    float Delay = 0.0f;

    LoadSceneController();

    // Runs DelayLoad after Delay seconds of game time.
    void Load();
    void DelayLoad();

private:
    engine::Routine DirectLoad();
    void PassOnMenuState() const;
    void LoadNow() const;
};

}  // namespace vc
