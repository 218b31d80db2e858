/*
 * Two independent clocks drive the splash: Timeline changes the status text and finally loads a
 * scene, while FixedUpdate advances the bar without affecting when that happens.
 */
#include "framework/flow/splash_new.h"

#include <algorithm>

#include "engine/core/scene_manager.h"
#include "engine/prelude.h"

namespace vc {

SplashNew::SplashNew() {
    RegisterInvocable("Menu", &SplashNew::Menu);
}

void SplashNew::Start() {
    StartCoroutine(Timeline());
}

void SplashNew::FixedUpdate() {
    if (value >= kBarFull) return;
    // Clamped so that rounding cannot carry the bar past 100; from 0 that takes about 1000 steps.
    value = std::min(value + kBarStep, kBarFull);
    if (auto* bar = loadingBar.get()) bar->SetValue(value);
}

void SplashNew::Menu() {
    SceneManager::LoadScene("MAINMENU");
}

void SplashNew::Show(const char* line) {
    if (auto* text = infoText.get()) text->SetText(line);
}

Routine SplashNew::Timeline() {
    // The waits add up: the lines appear at 0.1, 3.1, 10.1 and 20.1 s, and the load follows at
    // 20.4 s.
    co_await WaitForSeconds{0.1f};
    Show("Initializing assets");
    co_await WaitForSeconds{3.0f};
    Show("Initializing scripts");
    co_await WaitForSeconds{7.0f};
    Show("loading assets");
    co_await WaitForSeconds{10.0f};
    Show("loading scene");
    co_await WaitForSeconds{0.3f};
    SceneManager::LoadScene("Menu");
}

}  // namespace vc
