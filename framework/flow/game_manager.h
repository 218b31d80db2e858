#pragma once
// GameManager: the game-wide switches (ShowDebugs gates diagnostic log lines everywhere) and the game
// scene's start-up work: the banner shortly after the scene wakes, vertical sync off.
#include "engine/core/game_behaviour.h"
#include "engine/core/routine.h"
#include "framework/scene_instance.h"

namespace vc {

class GameManager : public engine::GameBehaviour {
public:
    // Diagnostic log lines are written only while this is on; nothing in the game switches it on.
    static inline bool ShowDebugs = false;

    // The scene's game manager: the one that woke first, else one found in the loaded scenes.
    static GameManager* Instance();

    // Drop rules of dying NPCs: energy from transformer NPCs when set, money and ammunition otherwise.
    bool IsTransformersGame = false;

    // How long after waking the banner is asked for, in seconds of game time.
    static constexpr float kBannerDelay = 0.4f;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine ShowBannerLater();

    static inline SceneInstance<GameManager> instance;
};

}  // namespace vc
