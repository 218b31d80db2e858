// What the game registers with the framework's registration points when its scenes are registered:
// every step of the progress wipe, the kinds of object the game scene's stashes switch, and where a
// placed marker leads the route line.
#include <gtest/gtest.h>

#include <cstddef>

#include "content/scene_registry.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/prelude.h"
#include "framework/save/base_profile.h"
#include "framework/streaming/sector_manager.h"
#include "framework/streaming/stash_manager.h"
#include "missions/player_path.h"
#include "support/headless_world.h"
#include "world/npc/placed_in_scene.h"
#include "world/traffic/traffic_light.h"

namespace vc {
namespace {

// Registers the scenes in a headless world and checks that the framework then reaches the game's
// own parts. The wipe test needs no scene and judges by the log; the other two load the game scene
// and step two frames, so its managers have started before they are asked.
class SubsystemLinks : public HeadlessWorld {
protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        RegisterScenes();
    }
};

TEST_F(SubsystemLinks, TheWipeFindsEveryStepRegistered) {
    // Capturing starts before both wipes, since a missing step shows up only as a log line.
    LogCapture log;
    BaseProfile::ClearBaseProfileWithoutSystemSettings();
    BaseProfile::ClearBaseDataAtlastLevel();
    EXPECT_FALSE(log.Contains("no step registered"));
}

TEST_F(SubsystemLinks, TheGameScenesStashFilesEveryTrafficLightUnderItsSector) {
    SceneManager::LoadScene("Game");
    Step(2);
    const StashManager* stash = StashManager::Instance();
    const SectorManager* sectors = SectorManager::Instance();
    ASSERT_NE(stash, nullptr);
    // Inactive lights are included, because a stash may have switched them off.
    const std::vector<TrafficLight*> lights = Object::FindObjectsOfType<TrafficLight>(true);
    ASSERT_FALSE(lights.empty());
    for (const TrafficLight* light : lights) {
        const std::vector<Ref<GameObject>>* filed =
            stash->ObjectsOf(sectors->GetSector(light->transform().position()));
        // Null means nothing is filed for the light's sector, so the loop below could not run.
        ASSERT_NE(filed, nullptr) << light->gameObject()->name();
        bool found = false;
        for (const Ref<GameObject>& entry : *filed) found = found || entry.get() == light->gameObject();
        EXPECT_TRUE(found) << light->gameObject()->name();
    }
}

TEST_F(SubsystemLinks, APlacedMarkerLeadsTheGameScenesRouteLineToItself) {
    SceneManager::LoadScene("Game");
    Step(2);
    ASSERT_NE(PlayerPath::Instance(), nullptr);
    for (const bool leads : {false, true}) {
        SCOPED_TRACE(leads);
        GameObject* marker = GameObject::Create(leads ? "Leads" : "Quiet");
        // The marker is inactive while the component is added and its flag set, so the flag is
        // already in place when activation enables it.
        marker->SetActive(false);
        marker->AddComponent<PlacedInScene>()->updateArrowPos = leads;
        marker->SetActive(true);
        // Checks both ways: the quiet marker must not become the destination, the leading one
        // must.
        EXPECT_EQ(PlayerPath::Instance()->destination.get() == &marker->transform(), leads);
    }
}

}  // namespace
}  // namespace vc
