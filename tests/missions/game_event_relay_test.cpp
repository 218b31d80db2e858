// The scene's event sink: every event reaches each registered listener once, in the order they
// registered; a listener that leaves or joins during a delivery changes only later deliveries, and one
// removed before its turn is skipped.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "missions/game_event_manager.h"
#include "missions/player_path.h"
#include "support/headless_world.h"

namespace vc {
namespace {

// Each recorder appends its lines to a log shared by the whole test, so the order of lines shows
// the order of delivery across listeners. The tests add a GameEventManager component, register
// recorders by pointer and send events through IEvent::Current(), which leads to that manager. The
// last test covers the static PlayerPath destination instead, from setting it to the destruction
// of its target.
class Recorder : public IEvent {
public:
    Recorder(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log) {}
    void GetLevelEvent(int level) override {
        log_.push_back(name_ + " level " + std::to_string(level));
        if (onEvent) onEvent();
    }
    void PickUpCollectionEvent(std::string_view collection) override {
        log_.push_back(name_ + " collection " + std::string(collection));
    }
    void GetIntoVehicleEvent(DrivableVehicle*) override { log_.push_back(name_ + " in"); }
    // Optional hook, run by GetLevelEvent after its line is logged; left empty, it does nothing.
    // It lets a test change the listener list in the middle of a delivery.
    std::function<void()> onEvent;

private:
    std::string name_;
    std::vector<std::string>& log_;
};

class GameEvents : public HeadlessWorld {};

TEST_F(GameEvents, ListenersHearEveryEventOnceInTheirOrder) {
    auto* manager = GameObject::Create("GameEvents")->AddComponent<GameEventManager>();
    std::vector<std::string> log;
    Recorder first("first", log), second("second", log);
    manager->AddListener(&first);
    manager->AddListener(&second);
    // A repeated registration and a null one must add nothing: three events to two listeners give
    // exactly six lines.
    manager->AddListener(&first);
    manager->AddListener(nullptr);
    IEvent::Current()->GetLevelEvent(3);
    IEvent::Current()->PickUpCollectionEvent("Stars");
    IEvent::Current()->GetIntoVehicleEvent(nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"first level 3", "second level 3", "first collection Stars",
                                             "second collection Stars", "first in", "second in"}));
}

TEST_F(GameEvents, ADeliveryWorksOnTheListAsItStoodWhenItBegan) {
    auto* manager = GameObject::Create("GameEvents")->AddComponent<GameEventManager>();
    std::vector<std::string> log;
    Recorder first("first", log), second("second", log), late("late", log);
    manager->AddListener(&first);
    manager->AddListener(&second);
    // During event 1 this drops second before its turn, so one line is logged; event 2 then finds
    // late as the sole listener.
    first.onEvent = [&] {
        manager->RemoveListener(&second);
        manager->AddListener(&late);
        manager->RemoveListener(&first);
    };
    IEvent::Current()->GetLevelEvent(1);
    IEvent::Current()->GetLevelEvent(2);
    EXPECT_EQ(log, (std::vector<std::string>{"first level 1", "late level 2"}));
}

TEST_F(GameEvents, TheRouteLineLeadsToTheDestinationSet) {
    PlayerPath::SetDestination(nullptr);  // no path in the scene: nothing
    auto* path = GameObject::Create("PlayerPath")->AddComponent<PlayerPath>();
    GameObject* marker = GameObject::Create("Marker");
    PlayerPath::SetDestination(&marker->transform());
    EXPECT_EQ(path->destination.get(), &marker->transform());
    Object::Destroy(marker);
    // The reference is checked after a step, so the test does not demand that it clears at the
    // moment of Destroy.
    Step();
    EXPECT_EQ(path->destination.get(), nullptr);
}

}  // namespace
}  // namespace vc
