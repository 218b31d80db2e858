#pragma once
// PanelTween: the short open and close animation of a UI panel (the "Open" flag of the panel
// switchers). Opening fades the panel in and grows it from closedScale to full size; closing does
// the reverse. It runs on unscaled time, so menus animate while the game is paused, and starts from
// wherever the previous animation stopped. The fade goes through a CanvasGroup on the panel, added
// when needed.
#include "engine/core/game_behaviour.h"
#include "engine/ui/tween.h"

namespace engine {

class CanvasGroup;

class PanelTween : public GameBehaviour {
public:
    float duration = 0.2f;
    float closedScale = 0.9f;
    Ease ease = Ease::OutCubic;

    void SetOpen(bool open);
    bool isOpen() const { return open_; }
    bool isPlaying() const { return playing_; }
    // The animation's progress towards open: 0 closed, 1 open.
    float openness() const { return tween_.value(); }

    void Update() override;

private:
    void Apply();

    Tween tween_{0.0f, 0.0f, 0.0f};
    bool open_ = false;
    bool playing_ = false;
};

}  // namespace engine
