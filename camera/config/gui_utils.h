#pragma once
// GUIUtils: the row editors of the live tuning window, built from our UI widgets: each row is a label
// 200 wide followed by its editor, placed below the rows above it inside a scroll view's content.
// A row reports edits through the callback it is given.
#include <functional>
#include <string_view>

#include "engine/prelude.h"

namespace engine {
class Slider;
class Text;
class Toggle;
}  // namespace engine

namespace vc {

class GUIUtils {
public:
    static constexpr float LabelWidth = 200.0f;
    static constexpr float RowHeight = 23.0f;
    static constexpr float SeparatorHeight = 23.0f;
    static constexpr int FontSize = 16;

    // Rows go into `parent` at `y` canvas units below its top, `width` wide; each returns the row.
    static engine::Text* Label(GameObject* parent, float y, std::string_view text, float width = LabelWidth);
    // A box with a title across the row (the mode names, "Transitions"); height 1 draws a thin line.
    static void Separator(GameObject* parent, float y, float width, std::string_view title, float height);
    static engine::Toggle* Toggle(GameObject* parent, float y, std::string_view label, bool value,
                                  std::function<void(bool)> changed);
    // A slider between min and max: edits are clamped to that range. `valueText` shows the number.
    static engine::Slider* SliderEdit(GameObject* parent, float y, float width, std::string_view label, float value,
                                      float min, float max, std::function<void(float)> changed,
                                      engine::Text** valueText);
    // The vector rows: one slider per component over a span either side of the value the row was
    // built with, since there is no number field widget. `changed` hears (component, value);
    // `sliders` (two or three) receives the sliders.
    static void Vector2(GameObject* parent, float y, float width, std::string_view label, engine::Vector2 value,
                        std::function<void(int, float)> changed, engine::Slider** sliders);
    static void Vector3(GameObject* parent, float y, float width, std::string_view label, engine::Vector3 value,
                        std::function<void(int, float)> changed, engine::Slider** sliders);
    // Shows the text (the editor has no text field to change it with).
    static engine::Text* String(GameObject* parent, float y, float width, std::string_view label,
                                std::string_view value);
    // The selection row: its label only; it never reports a change.
    static void Selection(GameObject* parent, float y, std::string_view label);

    // The number as the value texts show it, into a caller's buffer (no allocation).
    static std::string_view FormatNumber(float value, char (&buffer)[32]);

private:
    static void VectorEdit(GameObject* parent, float y, float width, std::string_view label, const float* values,
                           int count, std::function<void(int, float)> changed, engine::Slider** sliders);
};

}  // namespace vc
