#pragma once
// SplashNew: the splash timeline. Four status lines over 20.4 s of game time, then the menu; the bar
// fills by 0.1 per physics step up to 100.
#include "engine/core/game_behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace vc {

class SplashNew : public engine::GameBehaviour {
public:
    static constexpr float kBarStep = 0.1f;
    static constexpr float kBarFull = 100.0f;

    float value = 0.0f;
    engine::Ref<engine::Slider> loadingBar;
    engine::Ref<engine::Text> infoText;

    SplashNew();

    void Start() override;
    void FixedUpdate() override;
    // The skip action: goes to the menu at once.
    void Menu();

private:
    engine::Routine Timeline();
    void Show(const char* line);
};

}  // namespace vc
