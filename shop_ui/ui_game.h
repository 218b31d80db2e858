#pragma once
// UIGame: the in-game interface root: pausing and resuming the game for its panels, the notice raised
// when the pause panel opens and the one raised when the player leaves for the menu.
#include "engine/prelude.h"
#include "framework/gameplay_utils.h"
#include "framework/scene_instance.h"

namespace vc {

class UIGame : public GameBehaviour {
public:
    // The scene's interface root, looked up in the scene when unset; null when there is none.
    static UIGame* Instance();

    // Raised when the in-game pause panel opens, before the game pauses. It is the framework's event,
    // so the parts below the interface subscribe without reaching up to it.
    static inline engine::Event<>& OnPausePanelOpen = GameplayUtils::OnPausePanelOpen;
    // Raised before the game leaves for the menu.
    static inline engine::Event<> OnExitInMenu;

    // Raises OnPausePanelOpen, then stops time and mutes the game sound.
    void Pause();
    // Restores the time scale from before the pause and the game sound.
    void Resume();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static inline SceneInstance<UIGame> instance_;
};

}  // namespace vc
