// Scenes: single and additive loads, kept objects, asynchronous loads, unknown names.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/prelude.h"
#include "support/headless_world.h"

using namespace engine;

namespace {

// Registers three scenes and one alias for each test, and records the scene events in one list, so
// a test can check their order across the three kinds.
class Scenes : public HeadlessWorld {
protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        // The builder runs when a load is carried out, not here; the counter lets a test tell a
        // rebuilt scene from one left untouched.
        SceneManager::RegisterScene("Menu", [this] {
            ++menuBuilds;
            GameObject::Create("MenuRoot");
        });
        SceneManager::RegisterScene("Game", [] { GameObject::Create("GameRoot"); });
        SceneManager::RegisterScene("ShopRoom", [] { GameObject::Create("Room"); });
        SceneManager::RegisterAlias("MAINMENU", "Menu");
        SceneManager::sceneLoaded.Add([this](Scene s, LoadSceneMode) { events.push_back("loaded " + s.name()); });
        SceneManager::sceneUnloaded.Add([this](Scene s) { events.push_back("unloaded " + s.name()); });
        SceneManager::activeSceneChanged.Add(
            [this](Scene from, Scene to) { events.push_back("active " + from.name() + "->" + to.name()); });
    }
    int menuBuilds = 0;
    std::vector<std::string> events;
};

TEST_F(Scenes, SingleLoadReplacesAllButKeptObjects) {
    SceneManager::LoadScene("Menu");
    EXPECT_EQ(GameObject::Find("MenuRoot"), nullptr) << "loads run at the end of the frame";
    Step();
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Menu");
    // A Ref rather than a raw pointer, because the object is destroyed by the next load and the
    // Ref can then be tested for null.
    Ref<GameObject> menuRoot(GameObject::Find("MenuRoot"));
    ASSERT_TRUE(menuRoot);

    // Kept is never marked itself; it survives through its child.
    GameObject* kept = GameObject::Create("Kept");
    GameObject* keptChild = GameObject::Create("KeptChild", kept);
    Object::DontDestroyOnLoad(keptChild);  // keeps the whole tree, from its root
    Ref<GameObject> keptRef(kept);
    GameObject* prefab = GameObject::CreateTemplate("Prefab");
    Ref<GameObject> prefabRef(prefab);

    // Lets the level clock run up to 1 s, so its restart after the next load shows.
    StepSeconds(1.0f);
    EXPECT_NEAR(Time::timeSinceLevelLoad(), 1.0f, 1e-3f);
    // Drops the events of the first load, leaving just those of the change from Menu to Game.
    events.clear();
    SceneManager::LoadScene("Game");
    Step();
    EXPECT_FALSE(menuRoot);
    EXPECT_TRUE(keptRef);
    EXPECT_NE(GameObject::Find("Kept/KeptChild"), nullptr);
    EXPECT_TRUE(prefabRef) << "templates are outside every scene";
    EXPECT_NE(GameObject::Find("GameRoot"), nullptr);
    // The old scene is unloaded first, then the active scene changes, and sceneLoaded comes last.
    EXPECT_EQ(events, (std::vector<std::string>{"unloaded Menu", "active Menu->Game", "loaded Game"}));
    EXPECT_LT(Time::timeSinceLevelLoad(), 0.02f);
}

TEST_F(Scenes, AliasLoadsTheNamedSceneAndAdditiveKeepsObjects) {
    SceneManager::LoadScene("MAINMENU");
    Step();
    // The scene reports the name it was registered under, not the alias it was loaded by.
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Menu");
    SceneManager::LoadScene("ShopRoom", LoadSceneMode::Additive);
    Step();
    EXPECT_NE(GameObject::Find("MenuRoot"), nullptr);
    EXPECT_NE(GameObject::Find("Room"), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Menu") << "an additive load leaves the active scene";
    // Objects made by an additive load belong to the loaded scene, though Menu stays the active
    // one.
    EXPECT_EQ(GameObject::Find("Room")->scene().name(), "ShopRoom");
    EXPECT_EQ(SceneManager::sceneCount(), 2);
}

TEST_F(Scenes, UnknownNamesAreErrorsAndChangeNothing) {
    SceneManager::LoadScene("Menu");
    Step();
    LogCapture log;
    SceneManager::LoadScene("Nowhere");
    EXPECT_EQ(SceneManager::LoadSceneAsync("Nowhere"), nullptr);
    SceneManager::LoadScene(99);
    Step();
    // One message from LoadScene and one from LoadSceneAsync, which also returns null.
    EXPECT_EQ(log.Count("Nowhere"), 2);
    EXPECT_TRUE(log.Contains("99"));
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Menu");
    EXPECT_NE(GameObject::Find("MenuRoot"), nullptr);
    // Still the single build from the first load: a failed load doesn't rebuild the current scene.
    EXPECT_EQ(menuBuilds, 1);
}

TEST_F(Scenes, AsyncLoadHoldsAtNinetyPercentUntilAllowed) {
    AsyncOperation* op = SceneManager::LoadSceneAsync("Game");
    ASSERT_NE(op, nullptr);
    // Cleared before the first Step, so the load has no frame in which it could activate the
    // scene.
    op->allowSceneActivation = false;
    int completions = 0;
    op->completed.Add([&](AsyncOperation*) { ++completions; });
    float last = 0.0f;
    for (int i = 0; i < 10; ++i) {
        Step();
        // Progress may stand still but must not go back.
        EXPECT_GE(op->progress(), last);
        last = op->progress();
    }
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    // While the load is held, the builder hasn't run and the scene has no objects yet.
    EXPECT_EQ(GameObject::Find("GameRoot"), nullptr);

    op->allowSceneActivation = true;
    // One frame is enough to activate, finish and notify. The operation is still read below, so it
    // has to outlive its own completion.
    Step();
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Game");
    EXPECT_NE(GameObject::Find("GameRoot"), nullptr);
}

}  // namespace
