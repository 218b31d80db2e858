// LayerMask: the current Runtime's layer names (its PhysicsSystem keeps them).
#include "engine/physics/layer_mask.h"

#include "engine/core/log.h"
#include "engine/physics/physics_system.h"

namespace engine {

namespace {

const std::array<std::string, LayerMask::kLayerCount>& Names() {
    // Static, so the returned reference outlives the call when no system exists; lookups then see
    // the built-in names.
    static const PhysicsSettings defaults;
    const PhysicsSystem* system = PhysicsSystem::Current();
    return system != nullptr ? system->settings().layerNames : defaults.layerNames;
}

// Logs and returns null when there is no system, and the callers then skip the change.
PhysicsSystem* SystemToChange(std::string_view what) {
    PhysicsSystem* system = PhysicsSystem::Current();
    if (system == nullptr) {
        Log::Error("LayerMask: naming \"" + std::string(what) + "\" needs a Runtime; none exists");
    }
    return system;
}

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    // Unnamed layers hold an empty string, so without this check an empty name would match the
    // first of them.
    if (name.empty()) return -1;
    const auto& names = Names();
    for (int i = 0; i < kLayerCount; ++i) {
        // If two layers share a name, the lower number wins.
        if (names[static_cast<std::size_t>(i)] == name) return i;
    }
    return -1;
}

const std::string& LayerMask::LayerToName(int layer) {
    // Static because the function returns a reference, which a local string would leave dangling.
    static const std::string empty;
    if (layer < 0 || layer >= kLayerCount) return empty;
    return Names()[static_cast<std::size_t>(layer)];
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    unsigned mask = 0;
    for (std::string_view n : names) {
        const int layer = NameToLayer(n);
        // The check keeps -1 out of the shift, where it would be undefined, and 1u lets layer 31
        // use the top bit. Layers 0 and 4 give 1 | 16 = 17; a mask with layer 31 comes back as a
        // negative int.
        if (layer >= 0) mask |= 1u << layer;
    }
    return static_cast<int>(mask);
}

void LayerMask::SetLayerName(int layer, std::string name) {
    if (layer < 0 || layer >= kLayerCount) {
        Log::Error("LayerMask: no layer " + std::to_string(layer) + " for \"" + name + "\"");
        return;
    }
    // The name is read for the log message before the body moves it, so the order matters.
    if (PhysicsSystem* system = SystemToChange(name)) system->SetLayerName(layer, std::move(name));
}

void LayerMask::ResetLayerNames() {
    if (PhysicsSystem* system = SystemToChange("the built-in layers")) system->ResetLayerNames();
}

}  // namespace engine
