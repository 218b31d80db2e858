#pragma once
// LayerMask: the 32 named physics layers and bit masks over them. The names belong to the current
// Runtime: each starts with the built-in ones and the game fills in its table as it starts
// (RegisterScenes); lookups by name are for set-up code (callers keep the numbers they resolve).
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

struct LayerMask {
    static constexpr int kLayerCount = 32;

    int value = 0;

    constexpr LayerMask() = default;
    constexpr LayerMask(int mask) : value(mask) {}
    constexpr operator int() const { return value; }

    // -1 for a name no layer carries (and for the empty name).
    static int NameToLayer(std::string_view name);
    // "" for an unnamed layer or a number outside [0, 32).
    static const std::string& LayerToName(int layer);
    // Unknown names add nothing.
    static int GetMask(std::initializer_list<std::string_view> names);
    template <class... Names>
    static int GetMask(Names... names) {
        return GetMask({std::string_view(names)...});
    }

    // Names a layer (set-up of the game's layer table); an empty name clears it. Logged when out of range.
    static void SetLayerName(int layer, std::string name);
    // Back to the built-in names ("Default", "TransparentFX", "Ignore Raycast", "Water", "UI").
    static void ResetLayerNames();
};

}  // namespace engine
