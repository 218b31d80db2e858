#pragma once
// Selectable: the base of the pressable controls (Button, Toggle, Slider). It is interactable only
// while its flag is set, it is active and enabled, and no CanvasGroup above it locks interaction.
// It tints its target graphic (by default the graphic on its own object; a target set by hand sits on
// the same object or a direct child) while pressed, hovered or not interactable.
#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/ui_kind.h"
#include "engine/ui/ui_value.h"

namespace engine {

struct ColorBlock {
    Color normalColor = Color::white();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
};

class Selectable : public GameBehaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    Selectable() { AddKindBits(ui_kind::kSelectable); }
    // A copy starts released and not hovered, whatever the original's fingers are doing.
    Selectable(const Selectable& other)
        : GameBehaviour(other),
          IPointerDownHandler(other),
          IPointerUpHandler(other),
          IPointerEnterHandler(other),
          IPointerExitHandler(other),
          interactable(other.interactable),
          targetGraphic(other.targetGraphic),
          colors(other.colors) {}

    // Changes the tint, so it redraws.
    UiValue<bool> interactable = true;
    // Null: the graphic on the same object.
    Ref<Graphic> targetGraphic;
    // Plain colours, read when the UI is drawn: set them while building the control.
    ColorBlock colors;

    bool IsInteractable() const;
    bool isPressed() const { return pressCount_ > 0; }
    // The tint for the control's present state.
    Color CurrentTint() const;
    // The graphic that shows the state.
    Graphic* TintTarget() const;

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // Several fingers can hold one control.
    int pressCount_ = 0;
    int hoverCount_ = 0;
};

}  // namespace engine
