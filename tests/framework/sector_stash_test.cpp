// The stashes: collecting the objects to manage, filing them under their sectors at start, switching
// them with the sector notifications, and staying safe when objects or the manager go away.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/subsystem_links.h"
#include "engine/core/log.h"
#include "engine/prelude.h"
#include "engine/render/camera.h"
#include "framework/streaming/sector_manager.h"
#include "framework/streaming/stash_helper.h"
#include "framework/streaming/stash_manager.h"
#include "support/headless_world.h"
#include "weapons/effect_area.h"
#include "world/object_respawner.h"
#include "world/pseudo_dynamic_object.h"
#include "world/traffic/traffic_light.h"

namespace vc {
namespace {

// Checks the path of a managed object: StashHelper collects it into the StashManager's list, the
// first step files it under the sector of its position and switches it to match, and later sector
// notifications switch it again. Collection and positioning therefore have to be finished before
// the first Step, after which the list is empty. The fixture makes the stash and the city root,
// and a test adds the sector grid and camera when it needs them. The camera here has no mover;
// tests move it by setting its position.
class StashTest : public HeadlessWorld {
protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        // The kinds the stashes look for, as the game registers them.
        RegisterSubsystemLinks();
        GameObject* stashObject = GameObject::Create("Stash");
        stash = stashObject->AddComponent<StashManager>();
        // Placed on the same object on purpose: the helper looks for a StashManager beside itself,
        // not anywhere in the scene.
        helper = stashObject->AddComponent<StashHelper>();
        city = GameObject::Create("City");
        // The search for PseudoDynamicObject is confined to what lies under this root; lights,
        // respawners and effect areas are found outside it too.
        stash->RootCity = city;
    }

    // Kept out of SetUp so that a test can run the stash without any SectorManager.
    void MakeSectorsAndCamera(Vector3 cameraPosition) {
        GameObject::Create("Sectors")->AddComponent<SectorManager>();
        camera = GameObject::Create("Main Camera");
        camera->set_tag(Camera::MainCameraTag);
        camera->AddComponent<Camera>();
        camera->transform().SetPosition(cameraPosition);
    }

    template <class T>
    GameObject* Make(const char* name, Vector3 position = Vector3::zero(), GameObject* parent = nullptr) {
        // A null parent leaves the object at the top of the scene. The position set here decides
        // the sector it is filed under at the first step.
        GameObject* object = GameObject::Create(name, parent);
        object->AddComponent<T>();
        object->transform().SetPosition(position);
        return object;
    }

    // Plain pointers in list order, so that a failed comparison also shows entries out of place.
    std::vector<GameObject*> Managed() const {
        std::vector<GameObject*> out;
        for (const Ref<GameObject>& entry : stash->ObjectsToManage) out.push_back(entry.get());
        return out;
    }

    StashManager* stash = nullptr;
    StashHelper* helper = nullptr;
    GameObject* city = nullptr;
    GameObject* camera = nullptr;
};

// Listed entries keep their place, a destroyed one is dropped, and finds are appended without
// repeats. The city's props come first, then the respawner, then the lights.
TEST_F(StashTest, UpdateObjectsKeepsTheListedAndAppendsWhatItFinds) {
    GameObject* propA = Make<PseudoDynamicObject>("PropA", {}, city);
    GameObject* street = GameObject::Create("Street", city);
    GameObject* propB = Make<PseudoDynamicObject>("PropB", {}, street);
    // Inactive itself and under an inactive parent, to show that the search does not skip what is
    // switched off.
    propB->SetActive(false);
    street->SetActive(false);
    Make<PseudoDynamicObject>("Loose prop");  // not under the city root
    GameObject* respawner = Make<ObjectRespawner>("Respawner");
    GameObject* light = Make<TrafficLight>("Light");
    GameObject* both = Make<TrafficLight>("Light with area");
    // Two kinds on one object must still give a single entry.
    both->AddComponent<EffectArea>();
    GameObject* area = Make<EffectArea>("Area");
    // A template has the component but is no scene object, so it must not be collected.
    GameObject::CreateTemplate("Light template")->AddComponent<TrafficLight>();
    GameObject* manual = GameObject::Create("Hand placed");
    GameObject* gone = GameObject::Create("Gone");
    stash->ObjectsToManage = {area, gone, manual};
    Object::DestroyImmediate(gone);

    LogCapture log;
    helper->UpdateObjects();
    EXPECT_EQ(Managed(), (std::vector<GameObject*>{area, manual, propA, propB, respawner, light, both}));
    // The five added are propA, propB, respawner, light and both; with area and manual that makes
    // seven.
    EXPECT_TRUE(log.Contains("Added 5/2 Managing objects found. \nManaging objects: 7"));

    log.Clear();
    helper->UpdateObjects();
    EXPECT_EQ(Managed().size(), 7u) << "a second run adds nothing";
    EXPECT_TRUE(log.Contains("Added 0/2 Managing objects found. \nManaging objects: 7"));
}

// On the default grid these stand in sectors 55, 66, 57 and 99, and the last one outside. The
// camera's first block covers columns 4 to 6 and rows 4 to 6, so it holds 55 and 66 but neither 57
// nor 99.
TEST_F(StashTest, ObjectsFollowTheirSectors) {
    MakeSectorsAndCamera({50, 10, 50});
    GameObject* here = Make<TrafficLight>("Here", {50, 0, 50});
    GameObject* hiddenHere = Make<TrafficLight>("Hidden here", {140, 0, 150});
    hiddenHere->SetActive(false);
    GameObject* east = Make<TrafficLight>("East", {250, 0, 50});
    GameObject* corner = Make<TrafficLight>("Corner", {450, 0, 450});
    GameObject* outside = Make<TrafficLight>("Outside", {900, 0, 0});
    helper->UpdateObjects();
    LogCapture log;
    // Filing and the first switching both happen in this step, from the manager's current block,
    // as the starting block is never announced.
    Step();

    EXPECT_TRUE(here->activeSelf());
    EXPECT_TRUE(hiddenHere->activeSelf()) << "an object of an active sector is switched on at start";
    EXPECT_FALSE(east->activeSelf());
    EXPECT_FALSE(corner->activeSelf());
    EXPECT_FALSE(outside->activeSelf()) << "outside the grid is no active sector";
    EXPECT_EQ(log.Count("Out of sector net for Position: "), 1) << "the object outside is reported";
    EXPECT_TRUE(stash->ObjectsToManage.empty()) << "the list is released once filed";
    // The result is a pointer that can be null, so it is checked before use.
    ASSERT_NE(stash->ObjectsOf(57), nullptr);
    EXPECT_EQ(stash->ObjectsOf(57)->front().get(), east);

    // Into sector 57: the block around it (and the one ahead, the camera jumped fast) comes on.
    camera->transform().SetPosition({250, 10, 50});
    StepSeconds(3.0f);
    EXPECT_FALSE(here->activeSelf());
    EXPECT_TRUE(hiddenHere->activeSelf()) << "sector 66 is in both blocks";
    EXPECT_TRUE(east->activeSelf());
    // The jump shifts the columns but not the rows, and row 9 stays out of reach.
    EXPECT_FALSE(corner->activeSelf());
    EXPECT_FALSE(outside->activeSelf());
}

TEST_F(StashTest, NotificationsSurviveDestroyedObjectsAndADestroyedManager) {
    MakeSectorsAndCamera({50, 10, 50});
    GameObject* here = Make<TrafficLight>("Here", {50, 0, 50});
    GameObject* east = Make<TrafficLight>("East", {250, 0, 50});
    helper->UpdateObjects();
    Step();
    // Destroyed after being filed, so sector 57 still has an entry for it when the camera arrives.
    // That `here` goes off shows the notifications were still carried out.
    Object::Destroy(east);
    Step();
    camera->transform().SetPosition({250, 10, 50});
    StepSeconds(3.0f);
    EXPECT_FALSE(here->activeSelf());

    // The camera returns to sector 55, which would have switched `here` back on had the stash been
    // alive.
    Object::Destroy(stash->gameObject());
    Step();
    camera->transform().SetPosition({50, 10, 50});
    StepSeconds(3.0f);
    EXPECT_FALSE(here->activeSelf()) << "nobody is left to switch it";
}

// The missing manager is logged, not thrown out of Step, and no object is switched.
TEST_F(StashTest, WithoutASectorManagerTheObjectsStayAsTheyAre) {
    GameObject* light = Make<TrafficLight>("Light", {250, 0, 50});
    helper->UpdateObjects();
    LogCapture log;
    Step();
    EXPECT_TRUE(log.Contains("SectorManager is not initialized"));
    EXPECT_TRUE(light->activeSelf());
}

TEST_F(StashTest, InstanceAndHelperWithoutManager) {
    StashManager* second = GameObject::Create("Second stash")->AddComponent<StashManager>();
    EXPECT_EQ(StashManager::Instance(), stash);
    Object::Destroy(stash->gameObject());
    Step();
    EXPECT_EQ(StashManager::Instance(), second) << "found in the scene once the first is gone";

    LogCapture log;
    // The second stash is still in the scene, yet the helper reports none, since it looks on its
    // own object only.
    GameObject::Create("Lonely helper")->AddComponent<StashHelper>()->UpdateObjects();
    EXPECT_TRUE(log.Contains("StashHelper: no StashManager on Lonely helper"));
}

}  // namespace
}  // namespace vc
