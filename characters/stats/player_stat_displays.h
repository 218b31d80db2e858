#pragma once
// PlayerStatDisplays: where the HUD leaves the player's health and stamina displays, so the player
// binds its stats to them when it is set up (the HUD is built above the characters).
#include "characters/stats/character_stat_display.h"
#include "engine/prelude.h"
#include "framework/scene_instance.h"

namespace vc {

class PlayerStatDisplays : public GameBehaviour {
public:
    // The scene's displays, looked up in the scene when unset; null without a HUD.
    static PlayerStatDisplays* Instance() { return instance_.GetOrFind(true); }

    Ref<CharacterStatDisplay> Health;
    Ref<CharacterStatDisplay> Stamina;

protected:
    void Awake() override { instance_.Keep(this); }
    void OnDestroy() override { instance_.Forget(this); }

private:
    static inline SceneInstance<PlayerStatDisplays> instance_;
};

}  // namespace vc
