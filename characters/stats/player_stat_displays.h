#pragma once
// PlayerStatDisplays: what the HUD offers the player, left here because the HUD is built above the
// characters: the health and stamina displays, which the player binds its stats to when it is set
// up, and the danger line's warning.
#include <functional>
#include <string_view>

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
    // The danger line: shows a warning (a shown one keeps its text) and hides it.
    std::function<void(std::string_view message)> ActivateDanger;
    std::function<void()> DeactivateDanger;

protected:
    void Awake() override { instance_.Keep(this); }
    void OnDestroy() override { instance_.Forget(this); }

private:
    static inline SceneInstance<PlayerStatDisplays> instance_;
};

}  // namespace vc
