#pragma once
// The game's scenes, built in code: "Consent" -> "Splash" -> "Menu" (also "MAINMENU") -> "Game", and
// "PerformanceDetecting". Every scene first makes sure the objects kept for the whole run exist.
#include <span>
#include <string_view>

namespace vc {

// Registers every scene builder with the scene manager (once per runtime), after the physics layers
// and the subsystem links.
void RegisterScenes();

// Every name a scene loads by, in build order, each scene's older names right after it. Known
// without a runtime, so a start-up option can be checked before anything opens.
std::span<const std::string_view> SceneNames();
bool IsSceneName(std::string_view name);

// Creates, once per run, the objects kept across scene loads: player progress, the main-thread queue
// and the ad wrapper. Safe to call from every scene.
void EnsureStartupObjects();

void BuildConsentScene();
void BuildSplashScene();
void BuildMenuScene();
void BuildPerformanceDetectingScene();
void BuildGameScene();
// Starts what the game scene reads ahead (its road maps), while a loading screen shows.
void PreloadGameScene();

}  // namespace vc
