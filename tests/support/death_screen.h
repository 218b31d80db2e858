#pragma once
// A black screen for a bare death manager that takes 'seconds' of 60 fps frames to go black, so the
// dead body lies that long before the revival.
#include "characters/death/player_die_manager.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_factory.h"

inline void GiveDeathScreen(vc::PlayerDieManager& manager, float seconds) {
    manager.Links.BlackScreen = engine::UiFactory::CreateStretched("BlackScreen", nullptr)
                                    ->gameObject()
                                    ->AddComponent<engine::Image>();
    manager.BlackScreenLevel = 1.0f;
    manager.FadeSpeed = 1.0f / (seconds * 60.0f);
}
