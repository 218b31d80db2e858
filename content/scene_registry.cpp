/*
 * Two constant tables drive everything here: scenes with their builders, and older names with the
 * scene they stand for. RegisterScenes copies both into SceneManager, after the layers and links.
 * SceneNames and IsSceneName read the same tables, so they answer correctly before any
 * registration has run.
 */
#include "content/scene_registry.h"

#include <algorithm>
#include <string>
#include <vector>

#include "content/physics_layers.h"
#include "content/subsystem_links.h"
#include "engine/core/scene_manager.h"
#include "engine/prelude.h"
#include "framework/flow/scene_preload.h"

namespace vc {

namespace {

struct SceneEntry {
    std::string_view name;
    void (*build)();
};

// Registration order is the build order: "Consent" is index 0, "Splash" index 1.
constexpr SceneEntry kScenes[] = {
    {"Consent", BuildConsentScene}, {"Splash", BuildSplashScene},
    {"Menu", BuildMenuScene},       {"PerformanceDetecting", BuildPerformanceDetectingScene},
    {"Game", BuildGameScene},
};

struct SceneAlias {
    std::string_view alias;
    // Has to equal a name in kScenes exactly; SceneNames leaves out an alias whose scene matches
    // none.
    std::string_view scene;
};

// The splash's skip action asks for the menu by its older name.
constexpr SceneAlias kAliases[] = {{"MAINMENU", "Menu"}};

}  // namespace

void RegisterScenes() {
    RegisterPhysicsLayers();
    RegisterSubsystemLinks();
    for (const SceneEntry& scene : kScenes) SceneManager::RegisterScene(std::string(scene.name), scene.build);
    for (const SceneAlias& a : kAliases)
        SceneManager::RegisterAlias(std::string(a.alias), std::string(a.scene));
    ScenePreload::Register("Game", PreloadGameScene);
}

std::span<const std::string_view> SceneNames() {
    // Built on the first call and kept, so the returned span stays valid. These tables give
    // Consent, Splash, Menu, MAINMENU, PerformanceDetecting, Game.
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> all;
        for (const SceneEntry& scene : kScenes) {
            all.push_back(scene.name);
            for (const SceneAlias& a : kAliases) {
                if (a.scene == scene.name) all.push_back(a.alias);
            }
        }
        return all;
    }();
    return names;
}

bool IsSceneName(std::string_view name) {
    const std::span<const std::string_view> names = SceneNames();
    // The match is exact and case-sensitive: "MAINMENU" passes, "MainMenu" and an empty name do
    // not.
    return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace vc
