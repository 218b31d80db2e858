#pragma once
// UiFactory: builds the standard widgets in the game's one look (there are no image assets: every
// panel, button and icon is a shape or a glyph): dark translucent rounded panels, accent-coloured
// pill buttons with bold white labels, sliders with a pill track, a fill and a round handle, and
// toggles as rounded boxes with a check mark. Sizes are canvas units of the 1920 x 1080 reference.
// Icons are glyphs of the UI font (see UiStyle's icon strings).
#include <string_view>

#include "engine/core/game_object.h"
#include "engine/math/color.h"
#include "engine/math/vector2.h"

namespace engine {

class Button;
class Canvas;
class Image;
class RectTransform;
class Slider;
class Text;
class Toggle;

struct UiStyle {
    static constexpr Color panel{0.10f, 0.12f, 0.16f, 0.92f};
    static constexpr Color panelLight{0.18f, 0.21f, 0.27f, 0.95f};
    static constexpr Color accent{0.20f, 0.58f, 1.00f, 1.0f};
    static constexpr Color positive{0.28f, 0.80f, 0.42f, 1.0f};
    static constexpr Color negative{0.92f, 0.30f, 0.30f, 1.0f};
    static constexpr Color text{0.96f, 0.97f, 0.99f, 1.0f};
    static constexpr Color mutedText{0.66f, 0.71f, 0.79f, 1.0f};
    static constexpr Color track{1.0f, 1.0f, 1.0f, 0.16f};
    static constexpr float cornerRadius = 20.0f;
    static constexpr int bodySize = 34;
    static constexpr int titleSize = 56;

    // Glyphs the font atlas holds, for icons.
    static constexpr std::string_view iconStar = "\xE2\x98\x85";
    static constexpr std::string_view iconCheck = "\xE2\x9C\x93";
    static constexpr std::string_view iconClose = "\xE2\x9C\x95";
    static constexpr std::string_view iconPlay = "\xE2\x96\xB6";
    static constexpr std::string_view iconBack = "\xE2\x97\x80";
    static constexpr std::string_view iconMenu = "\xE2\x98\xB0";
    static constexpr std::string_view iconSettings = "\xE2\x9A\x99";
};

class UiFactory {
public:
    // A root canvas (its own object at the top level when parent is null).
    static Canvas* CreateCanvas(std::string_view name, GameObject* parent = nullptr, int sortingOrder = 0);
    // An element with a RectTransform: anchored at 'anchor' (min = max), pivot at the same point.
    static RectTransform* CreateRect(std::string_view name, GameObject* parent, Vector2 anchor,
                                     Vector2 position, Vector2 size);
    // An element stretched over its parent, inset by 'margin' on every side.
    static RectTransform* CreateStretched(std::string_view name, GameObject* parent, float margin = 0.0f);
    static Image* CreatePanel(std::string_view name, GameObject* parent, Vector2 anchor, Vector2 position,
                              Vector2 size, Color color = UiStyle::panel);
    static Text* CreateText(std::string_view name, GameObject* parent, std::string_view text, Vector2 anchor,
                            Vector2 position, Vector2 size, int fontSize = UiStyle::bodySize);
    // A pill button with a centred bold label (child "Label").
    static Button* CreateButton(std::string_view name, GameObject* parent, std::string_view label,
                                Vector2 anchor, Vector2 position, Vector2 size = {360.0f, 104.0f},
                                Color color = UiStyle::accent);
    // A horizontal slider: "Track" with "Fill" and a round "Handle".
    static Slider* CreateSlider(std::string_view name, GameObject* parent, Vector2 anchor, Vector2 position,
                                Vector2 size = {520.0f, 44.0f}, float minValue = 0.0f, float maxValue = 1.0f,
                                float value = 1.0f);
    // A rounded box with a check mark ("Checkmark") and a label to its right.
    static Toggle* CreateToggle(std::string_view name, GameObject* parent, std::string_view label,
                                Vector2 anchor, Vector2 position, bool isOn = false);
};

}  // namespace engine
