#pragma once
// TankControlPanel: the tank's panel (as the bicycle's, plus the reload indicator the tank gun
// fills). One per scene, reached through Instance.
#include "engine/ui/image.h"
#include "framework/controls/pedal_control_panel.h"
#include "framework/scene_instance.h"

namespace vc {

class TankControlPanel : public PedalControlPanel {
public:
    TankControlPanel() = default;
    TankControlPanel(const TankControlPanel&) = default;

    Ref<engine::Image> ReloadIndicator;

    // Throws NotInitializedError "TankControlPanel is not initialized" when none was created.
    static TankControlPanel* Instance();

    void Awake() override;
    void OnDestroy() override;

private:
    static inline SceneInstance<TankControlPanel> instance;
};

}  // namespace vc
