// The main-thread queue: the per-frame limit, order, calls from other threads and the one kept instance.
#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/prelude.h"
#include "framework/main_thread_executer.h"
#include "support/headless_world.h"

namespace vc {
namespace {

// Queues callbacks on the executer and steps frames to see when, where and in what order they run.
// The fixture creates the one instance, which both the main thread and worker threads use. The
// remaining tests cover a throwing callback, a second executer and a scene load.
class MainThreadExecuterTest : public HeadlessWorld {
protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        EXPECT_EQ(MainThreadExecuter::Instance(), nullptr) << "no instance before one wakes";
        executer = GameObject::Create("Executer")->AddComponent<MainThreadExecuter>();
    }
    MainThreadExecuter* executer = nullptr;
};

TEST_F(MainThreadExecuterTest, ABacklogRunsFivePerFrameInOrder) {
    ASSERT_EQ(MainThreadExecuter::Instance(), executer);
    std::vector<int> ran;
    // The index is copied because the loop has ended by the time the callback runs.
    for (int i = 0; i < 12; ++i) executer->Run([&ran, i] { ran.push_back(i); });

    std::vector<std::size_t> perFrame;
    for (int frame = 0; frame < 4; ++frame) {
        Step();
        // Running totals, not counts per frame: twelve callbacks at five a frame give 5, 10, 12
        // and then an idle 12.
        perFrame.push_back(ran.size());
    }
    EXPECT_EQ(perFrame, (std::vector<std::size_t>{5, 10, 12, 12}));
    for (int i = 0; i < 12; ++i) EXPECT_EQ(ran[i], i);
}

TEST_F(MainThreadExecuterTest, CallbacksFromOtherThreadsRunOnTheMainThread) {
    const std::thread::id mainThread = std::this_thread::get_id();
    std::vector<int> ran;
    bool allOnMain = true;
    std::vector<std::thread> workers;
    for (int w = 0; w < 4; ++w) {
        workers.emplace_back([&, w] {
            for (int i = 0; i < 25; ++i) {
                MainThreadExecuter::Instance()->Run([&, w, i] {
                    // This flag and the list have no lock; they rely on the callbacks running on
                    // the main thread, which is what is being tested.
                    allOnMain = allOnMain && std::this_thread::get_id() == mainThread;
                    ran.push_back(w * 100 + i);
                });
            }
        });
    }
    // Joined before the first step, so all 100 callbacks are queued by then and 20 frames of five
    // are exactly enough.
    for (std::thread& t : workers) t.join();
    Step(20);

    ASSERT_EQ(ran.size(), 100u);
    EXPECT_TRUE(allOnMain);
    // Each thread's callbacks keep their order.
    std::vector<int> last(4, -1);
    // A value such as 317 is callback 17 of thread 3. The order between threads is left open;
    // starting at -1 lets callback 0 pass.
    for (int v : ran) {
        EXPECT_GT(v % 100, last[v / 100]);
        last[v / 100] = v % 100;
    }
}

TEST_F(MainThreadExecuterTest, AFailingCallbackIsLoggedAndTheQueueGoesOn) {
    LogCapture log;
    bool later = false;
    executer->Run([] { throw std::runtime_error("ad callback broke"); });
    // Both fit into one frame's five, so the exception must not end that frame's work either.
    executer->Run([&] { later = true; });
    Step();
    EXPECT_TRUE(later);
    EXPECT_TRUE(log.Contains("ad callback broke"));
}

TEST_F(MainThreadExecuterTest, ASecondExecuterDestroysItsObjectAndTheFirstIsKept) {
    GameObject* second = GameObject::Create("Executer2");
    second->AddComponent<MainThreadExecuter>();
    // Becomes empty when the object is destroyed, where the raw pointer would dangle.
    const Ref<GameObject> secondRef(second);
    Step();
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(MainThreadExecuter::Instance(), executer);

    SceneManager::RegisterScene("Other", [] {});
    SceneManager::LoadScene("Other");
    Step(2);
    EXPECT_EQ(MainThreadExecuter::Instance(), executer) << "kept across scene loads";
}

}  // namespace
}  // namespace vc
