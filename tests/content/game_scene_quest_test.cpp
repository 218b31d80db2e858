// The quests in the game scene: the quest engine placed after what its start-up reaches, with the
// game's quest list or the data folder's own, the first game marking the tutorial done, the HUD
// pieces handed to the countdowns, the status line following the marked quest, the trigger
// templates, the cars waiting by the steal quests' points, and the way to the menu telling its
// listeners first.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "content/city/city_generator.h"
#include "content/city/city_layout.h"
#include "content/quest_triggers.h"
#include "content/quests/new_level.h"
#include "content/scene_registry.h"
#include "engine/core/instantiate.h"
#include "engine/core/scene_manager.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/sphere_collider.h"
#include "engine/storage/player_prefs.h"
#include "engine/storage/text_file.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "framework/object_get_false_with_time.h"
#include "framework/save/base_profile.h"
#include "framework/sound/background_music.h"
#include "missions/game_event_manager.h"
#include "missions/points/qwest_point.h"
#include "missions/points/qwest_start.h"
#include "missions/points/qwest_vehicle_point.h"
#include "missions/qwest.h"
#include "missions/qwest_list.h"
#include "missions/qwest_timer_manager.h"
#include "missions/tasks/reach_point_task.h"
#include "missions/ui_manager.h"
#include "shop_ui/mark_for_mini_map.h"
#include "shop_ui/ui_game.h"
#include "support/headless_world.h"
#include "vehicles/drivable_car.h"
#include "vehicles/vehicle_specific.h"
#include "vehicles/vehicle_types.h"
#include "world/object_respawner.h"

namespace vc {
namespace {

const std::string kSource = VANTAGE_CONTENT_DIR "/..";

std::string ReadFile(const std::string& path) {
    std::string text;
    EXPECT_TRUE(TextFile::ReadAll(path, text)) << path;
    return text;
}

std::vector<std::string> Names(const std::vector<Qwest*>& quests) {
    std::vector<std::string> names;
    for (const Qwest* q : quests) names.push_back(q->Name);
    return names;
}

class GameSceneQuests : public HeadlessWorld {
protected:
    void Load() {
        RegisterScenes();
        SceneManager::LoadScene("Game");
        Step(3);
        manager = GameEventManager::Instance();
        ASSERT_NE(manager, nullptr);
    }
    int IndexUnderRoot(const char* name) const {
        const GameObject* object = GameObject::Find(std::string("Game/") + name);
        return object != nullptr ? object->transform().GetSiblingIndex() : -1;
    }
    GameEventManager* manager = nullptr;
};

TEST_F(GameSceneQuests, AFirstGamePlacesTheGamesQuestsWithTheEngineAfterWhatItReaches) {
    Load();
    EXPECT_TRUE(BaseProfile::SkipTraining()) << "stored as the tutorial's end will";
    EXPECT_EQ(PlayerPrefs::GetInt("TutorialComplete", 0), 1);
    EXPECT_EQ(manager->QwestData, ReadFile(NewLevel::BundledDataPath()));
    EXPECT_EQ(Names(manager->availableQwests), (std::vector<std::string>{"Tasko____", "Car business"}));

    // The interface root, the countdowns and the music are awake before the engine starts.
    const int engine = IndexUnderRoot("GameEventManager");
    ASSERT_GE(engine, 0);
    for (const char* before : {"UIGame", "QwestTimerManager", "UiManager", "BackgroundMusic", "MapMarks"}) {
        EXPECT_GE(IndexUnderRoot(before), 0) << before;
        EXPECT_LT(IndexUnderRoot(before), engine) << before;
    }
    EXPECT_NE(UIGame::Instance(), nullptr);
    ASSERT_NE(QwestTimerManager::InstanceOrNull(), nullptr);
    ASSERT_NE(UiManager::instance(), nullptr);
    ASSERT_NE(BackgroundMusic::Instance(), nullptr);
    EXPECT_NE(BackgroundMusic::Instance()->TimeQuestClip, nullptr);

    // The HUD pieces: the quest countdown hidden until a time quest, the level countdown and its
    // banner hidden until a quest is done; the banner hides itself once shown.
    const QwestTimerManager* timer = QwestTimerManager::InstanceOrNull();
    ASSERT_NE(timer->TimerText.get(), nullptr);
    EXPECT_FALSE(timer->TimerText->gameObject()->activeSelf());
    const UiManager* levels = UiManager::instance();
    ASSERT_NE(levels->TimerText.get(), nullptr);
    ASSERT_NE(levels->TimerTextParent.get(), nullptr);
    ASSERT_NE(levels->LevelStart.get(), nullptr);
    EXPECT_FALSE(levels->TimerTextParent->activeSelf());
    EXPECT_FALSE(levels->LevelStart->activeSelf());
    EXPECT_NE(levels->LevelStart->GetComponent<ObjectGetFalseWithTime>(), nullptr);

    // The templates and the marks the built-in quests use (start marks 2 and 6).
    EXPECT_NE(manager->QwestStartTemplate.get(), nullptr);
    EXPECT_NE(manager->QwestPointTemplate.get(), nullptr);
    EXPECT_NE(manager->QwestVehiclePointTemplate.get(), nullptr);
    EXPECT_NE(manager->MMMark.get(), nullptr);
    const Transform* marks = manager->MapMarksListTransform.get();
    ASSERT_NE(marks, nullptr);
    ASSERT_GE(marks->childCount(), 7);
    for (int i = 0; i < marks->childCount(); ++i)
        EXPECT_NE(marks->GetChild(i)->GetComponent<MarkForMiniMap>(), nullptr) << i;

    // The way to the menu tells its listeners before the scene goes.
    std::string sceneWhenTold;
    const int id = UIGame::OnExitInMenu.Add([&] { sceneWhenTold = SceneManager::GetActiveScene().name(); });
    GameObject* exit = GameObject::Find("Game/Canvas/ExitButton");
    ASSERT_NE(exit, nullptr);
    exit->GetComponent<Button>()->onClick.Invoke();
    UIGame::OnExitInMenu.Remove(id);
    EXPECT_EQ(sceneWhenTold, "Game");
}

TEST_F(GameSceneQuests, TheDataFoldersQuestListIsPlayedInsteadOfTheGames) {
    const std::string own = ReadFile(kSource + "/tests/data/quest_walk/QwestData.json");
    ASSERT_TRUE(TextFile::WriteAll(dataDir + "/QwestData.json", own));
    Load();
    EXPECT_EQ(manager->QwestData, own);
    EXPECT_EQ(Names(manager->availableQwests), std::vector<std::string>{"Walk"});
}

// The line is rebuilt when the marked quest or its task changes, not each frame: a task's text changed
// behind its back shows only once the task changes.
TEST_F(GameSceneQuests, TheStatusLineFollowsTheMarkedQuestAndItsTask) {
    Load();
    const GameObject* line = GameObject::Find("Game/Canvas/QuestHud/QuestStatus");
    ASSERT_NE(line, nullptr);
    const Text* text = line->GetComponent<Text>();
    ASSERT_NE(text, nullptr);
    ASSERT_EQ(manager->MarkedQwest, nullptr);
    Step();
    EXPECT_EQ(text->text(), "");

    QwestList list;
    Qwest* quest = list.AddQwest();
    quest->QwestTitle = "Get to Work";
    auto* first = list.AddTask<ReachPointTask>();
    first->TaskText = "Go to bro";
    auto* second = list.AddTask<ReachPointTask>();
    second->TaskText = "Talk with Winslow";
    quest->TasksList = {first, second};
    quest->currentTask = first;
    manager->MarkedQwest = quest;
    Step();
    EXPECT_EQ(text->text(), "Get to Work: Go to bro");

    first->TaskText = "Go to the bro";
    Step(2);
    EXPECT_EQ(text->text(), "Get to Work: Go to bro");
    quest->currentTask = second;
    Step();
    EXPECT_EQ(text->text(), "Get to Work: Talk with Winslow");

    manager->MarkedQwest = nullptr;
    Step();
    EXPECT_EQ(text->text(), "");
}

// A Universal by each point where a steal quest sends the player to find a car and a Jeep by the
// second, at the kerb, clear of the other parked cars, filed with their sectors like them.
TEST_F(GameSceneQuests, CarsWaitByTheStealQuestsPoints) {
    Load();
    struct Wanted {
        Vector3 point;
        VehicleList model;
    };
    const Wanted wanted[] = {{{-292.76f, 2.21f, -1.62f}, VehicleList::Universal},
                             {{-292.76f, 2.21f, -26.15f}, VehicleList::Universal},
                             {{-292.76f, 2.21f, -26.15f}, VehicleList::Jeep}};
    std::vector<const ObjectRespawner*> questCars, others;
    for (const ObjectRespawner* marker : Object::FindObjectsOfType<ObjectRespawner>(true))
        (marker->name().rfind("QuestCar_", 0) == 0 ? questCars : others).push_back(marker);
    ASSERT_EQ(questCars.size(), std::size(wanted));
    auto flat = [](Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); };
    for (std::size_t i = 0; i < questCars.size(); ++i) {
        SCOPED_TRACE(questCars[i]->name());
        const Vector3 at = questCars[i]->transform().position();
        EXPECT_LT(flat(at, wanted[i].point), 25.0f);
        EXPECT_GT(flat(at, wanted[i].point), 3.0f) << "the point itself stays clear";
        EXPECT_NEAR(at.y, CityLayout::kRoadY, 0.01f);
        const GameObject* prefab = questCars[i]->ObjectPrefab.get();
        ASSERT_NE(prefab, nullptr);
        const DrivableCar* car = prefab->GetComponent<DrivableCar>();
        ASSERT_NE(car, nullptr);
        ASSERT_NE(car->VehicleSpecificPrefab.get(), nullptr);
        EXPECT_EQ(car->VehicleSpecificPrefab->Name, wanted[i].model);
        for (const ObjectRespawner* other : others) EXPECT_GE(flat(at, other->transform().position()), 7.0f);
        for (const ObjectRespawner* other : questCars) {
            if (other != questCars[i]) {
                EXPECT_GE(flat(at, other->transform().position()), 7.0f);
            }
        }
    }
}

TEST_F(GameSceneQuests, TriggerTemplatesAreTriggersAndTheVehicleRingFollowsItsRadius) {
    const QuestTriggerTemplates templates = BuildQuestTriggerTemplates();
    ASSERT_NE(templates.start, nullptr);
    ASSERT_NE(templates.point, nullptr);
    ASSERT_NE(templates.vehiclePoint, nullptr);
    const GameObject* volumes[] = {templates.start->gameObject(), templates.point->gameObject()};
    for (const GameObject* t : volumes) {
        const auto* volume = t->GetComponent<CapsuleCollider>();
        ASSERT_NE(volume, nullptr) << t->name();
        EXPECT_TRUE(volume->isTrigger()) << t->name();
        EXPECT_EQ(t->layer(), LayerMask::NameToLayer("Ignore Raycast")) << t->name();
    }
    const Transform* column = templates.start->transform().Find("Column");
    ASSERT_NE(column, nullptr);
    EXPECT_NEAR(column->localScale().y, 30.0f, 1.0f) << "seen from blocks away";

    GameObject* copy = Instantiate(templates.vehiclePoint->gameObject());
    ASSERT_NE(copy, nullptr);
    const auto* sphere = copy->GetComponent<SphereCollider>();
    ASSERT_NE(sphere, nullptr);
    EXPECT_TRUE(sphere->isTrigger());
    copy->GetComponent<QwestVehiclePoint>()->SetRadius(6.0f);
    Step();
    EXPECT_FLOAT_EQ(sphere->radius(), 6.0f);
    const Transform* ring = copy->transform().Find("Ring");
    ASSERT_NE(ring, nullptr);
    EXPECT_FLOAT_EQ(ring->localScale().x, 6.0f);
    EXPECT_FLOAT_EQ(ring->localScale().z, 6.0f);
}

}  // namespace
}  // namespace vc
