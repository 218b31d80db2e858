#pragma once
// Shared pieces of the game's screens, all in the UiFactory look: a full-screen canvas with its
// backdrop, panels that open and close on their animator's "Open" flag, titles, and the sound and
// music sliders bound to the saved settings; and the rise of a shown HUD log line.
#include <string_view>

#include "engine/prelude.h"

namespace engine {
class Animator;
class Canvas;
class Slider;
class Text;
}  // namespace engine

namespace vc {

namespace ui_screens {

// The screens' deep backdrop colour.
inline constexpr Color kBackdrop{0.05f, 0.07f, 0.11f, 1.0f};
// The gold of earned stars.
inline constexpr Color kStarGold{1.0f, 0.80f, 0.20f, 1.0f};

// A root canvas named "Canvas" under 'root', with a "Background" filling the screen (none when the
// colour is clear). The reference area always fits the screen, so layouts anchored to its edges and
// centre keep clear of each other at every window shape.
Canvas* CreateScreen(GameObject* root, Color background = kBackdrop);
// A full-screen panel with a PanelAnimator, inactive until a panel manager opens it.
Animator* CreateAnimatedPanel(std::string_view name, GameObject* parent);
// A bold heading across the top of a panel.
Text* CreateTitle(GameObject* parent, std::string_view text, float fromTop = 120.0f);
// A labelled 0..1 slider that shows and stores one volume setting (music when 'music').
Slider* CreateVolumeSlider(std::string_view name, GameObject* parent, std::string_view label, float y,
                           bool music);

// On a log line: while shown, it drifts up on game time, so lines shown one after another stack
// instead of covering each other.
class RisingLogLine : public GameBehaviour {
public:
    float speed = 90.0f;  // canvas units per second
    void Update() override;
};

}  // namespace ui_screens

}  // namespace vc
