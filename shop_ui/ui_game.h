#pragma once
// UIGame: the in-game interface root; so far the notice raised when the pause panel opens.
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

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static inline SceneInstance<UIGame> instance_;
};

}  // namespace vc
