#pragma once
// Canvas: the root of a screen-space UI tree, drawn over the 3D view. Its children are laid out in
// canvas units scaled against a 1920 x 1080 reference: by default the canvas matches the screen's
// height (the game is played in landscape, so the on-screen controls keep the same share of the
// screen's height on every phone, and wider screens just get more room at the sides);
// matchWidthOrHeight blends towards matching the width (0) on a logarithmic scale. In Expand mode the
// whole reference area stays on screen at every shape: the canvas matches the height on screens wider
// than the reference and the width on narrower ones, and grows along the other side.
// Canvases with a higher sortingOrder are drawn over, and take pointers before, lower ones.
// The layout groups of the enabled canvases run only when something they depend on changed, just
// before a rectangle is read, a pointer is hit-tested or the UI is drawn.
#include <cstdint>
#include <vector>

#include "engine/core/game_behaviour.h"
#include "engine/core/ref.h"
#include "engine/math/vector2.h"
#include "engine/ui/rect_transform.h"

namespace engine {

class Canvas : public GameBehaviour {
public:
    Canvas() { AddKindBits(ui_kind::kCanvas); }
    Canvas(const Canvas&) = default;

    Vector2 referenceResolution{1920.0f, 1080.0f};
    // 0 matches the width, 1 the height.
    float matchWidthOrHeight = 1.0f;

    enum class ScreenMatchMode { MatchWidthOrHeight, Expand };
    ScreenMatchMode screenMatchMode() const { return screenMatchMode_; }
    void SetScreenMatchMode(ScreenMatchMode mode);

    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order);

    // Screen pixels per canvas unit (1 when the screen has no size).
    float scaleFactor() const;
    // The canvas in its own units: origin at the bottom-left, the whole screen.
    UiFrame rootFrame() const;
    // A canvas below another canvas is laid out as part of that one.
    bool isRootCanvas() const;

    // The drawable size in pixels, taken from the current renderer.
    static Vector2 ScreenSize();

    // The enabled root canvases, lowest sortingOrder first (equal orders keep enabling order).
    static const std::vector<Canvas*>& RootCanvases();
    // Applies the layout groups of every enabled canvas now, top down.
    static void UpdateLayouts();
    // The layout passes run so far (each applies every layout group once).
    static std::uint64_t layoutPasses();

    // The first enabled canvas installs the UI system when the current renderer draws the UI (a
    // renderer set up before the scene, as in the rendered tests); the game's window installs it
    // itself, before the display, and headless runs go without.
    void OnEnable() override;
    void OnDisable() override;

private:
    int sortingOrder_ = 0;
    ScreenMatchMode screenMatchMode_ = ScreenMatchMode::MatchWidthOrHeight;
};

namespace ui_detail {
// What the UI's layout and picture depend on beyond its own setters' version: the watched
// transforms, the screen and the root canvases with their order and scale on it. Equal stamps mean
// nothing needs laying out or drawing again.
struct UiStamp {
    std::uint64_t uiVersion = 0;
    std::uint64_t transformChanges = 0;
    std::uint64_t canvases = 0;
    bool operator==(const UiStamp&) const = default;
    static UiStamp Now();
};
}  // namespace ui_detail

}  // namespace engine
