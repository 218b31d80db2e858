#pragma once
// A HUD message log on a canvas of its own, wired as the game scene wires it, for tests that read
// the lines a system logs.
#include "engine/prelude.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "framework/in_game_log_manager.h"

namespace vc {

inline InGameLogManager* BuildTestHudLog() {
    Canvas* canvas = UiFactory::CreateCanvas("Canvas");
    GameObject* panel = UiFactory::CreateStretched("InGameLogPanel", canvas->gameObject())->gameObject();
    Text* sample = UiFactory::CreateText("TextSample", panel, "", {0.5f, 0.7f}, {}, {800, 50});
    sample->gameObject()->SetActive(false);
    GameObject* host = GameObject::Create("InGameLogManager");
    host->SetActive(false);
    auto* log = host->AddComponent<InGameLogManager>();
    log->TextSample = sample;
    log->InGameLogPanel = panel;
    log->StartTextPosition = UiFactory::CreateRect("Start", panel, {0.5f, 0.7f}, {}, {10, 10});
    host->SetActive(true);
    return log;
}

}  // namespace vc
