/*
 * A process-wide list pairs scene names with callbacks: Register adds or replaces an entry, and
 * Start runs the matching one before returning to the loader.
 */
#include "framework/flow/scene_preload.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace vc {
namespace {

struct Entry {
    std::string scene;
    std::function<void()> preload;
};

// Built on first use, so registration does not depend on static initialisation order.
std::vector<Entry>& Entries() {
    static std::vector<Entry> entries;
    return entries;
}

}  // namespace

void ScenePreload::Register(std::string scene, std::function<void()> preload) {
    auto& entries = Entries();
    auto it = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.scene == scene; });
    if (it != entries.end())
        it->preload = std::move(preload);
    else
        entries.push_back({std::move(scene), std::move(preload)});
}

void ScenePreload::Start(std::string_view scene) {
    // A preload must not register a new scene: growing the vector would invalidate this loop.
    for (const Entry& e : Entries())
        if (e.scene == scene && e.preload) e.preload();
}

}  // namespace vc
