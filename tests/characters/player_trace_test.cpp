// The player trace line's end: the kind of vehicle the player is bound to and his money.
#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>

#include "characters/death/player_die_manager.h"
#include "characters/player/player.h"
#include "characters/player/player_trace.h"
#include "characters/player_info_manager.h"
#include "characters/player_interactions_manager.h"
#include "characters/player_manager.h"
#include "content/physics_layers.h"
#include "content/player_builder.h"
#include "support/headless_world.h"
#include "vehicles/drivable_car.h"
#include "vehicles/drivable_tank.h"

namespace vc {
namespace {

enum class Seat { None, Car, Tank };

struct TraceEndCase {
    const char* name;
    // Kept apart from inVehicle because the facade remembers a vehicle after the player has left
    // it; the line must then say "none".
    Seat last;       // the vehicle the facade last knew
    bool inVehicle;  // whether the player is bound to it
    bool progress;   // whether a progress holder exists
    int money;
    // Includes the space before "vehicle=", so the check also covers the gap after the field in
    // front.
    const char* end;
};

void PrintTo(const TraceEndCase& c, std::ostream* os) {
    *os << c.name;
}

class PlayerTraceEnd : public HeadlessWorld, public ::testing::WithParamInterface<TraceEndCase> {
protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        RegisterPhysicsLayers();
        interactions =
            GameObject::Create("PlayerInteractionsManager")->AddComponent<PlayerInteractionsManager>();
        GameObject::Create("PlayerManager")->AddComponent<PlayerManager>();
        GameObject::Create("PlayerDieManager")->AddComponent<PlayerDieManager>();
        player = BuildPlayer({.position = Vector3::zero(), .yaw = 0.0f});
        Step(2);
    }

    PlayerInteractionsManager* interactions = nullptr;
    Player* player = nullptr;
};

TEST_P(PlayerTraceEnd, NamesTheBoundVehicleKindAndTheMoney) {
    const TraceEndCase& c = GetParam();
    // Without a progress holder the line must still be written, with money as 0. When there is one
    // it gets a step before its money is set.
    if (c.progress) {
        GameObject::Create("PlayerInfo")->AddComponent<PlayerInfoManager>();
        Step(1);
        PlayerInfoManager::SetMoney(c.money);
    }
    DrivableVehicle* vehicle = nullptr;
    if (c.last == Seat::Car) vehicle = GameObject::Create("Car")->AddComponent<DrivableCar>();
    if (c.last == Seat::Tank) vehicle = GameObject::Create("Tank")->AddComponent<DrivableTank>();
    // Both fields are written directly, without a real get-in, and no step follows before
    // Describe, so the line is made from exactly this pair. For Seat::None the pointer stays null.
    interactions->LastDrivableVehicle = vehicle;
    interactions->inVehicle = c.inVehicle;

    std::array<char, 256> line{};
    const std::size_t n = PlayerTrace::Describe(line, *player, 1.0f);
    const std::string text(line.data(), n);
    // Guards the subtraction below: the sizes are unsigned, so a line shorter than the expected
    // end would wrap round to a huge offset and substr would throw. " vehicle=Car money=1000" has
    // 23 characters, so a line of 100 is compared from offset 77.
    ASSERT_GE(text.size(), std::string(c.end).size()) << text;
    EXPECT_EQ(text.substr(text.size() - std::string(c.end).size()), c.end) << text;
    EXPECT_NE(text.find("stamina="), std::string::npos) << "the line keeps its start: " << text;
}

INSTANTIATE_TEST_SUITE_P(
    Seats, PlayerTraceEnd,
    ::testing::Values(TraceEndCase{"OnFoot", Seat::None, false, true, 1000, " vehicle=none money=1000"},
                      TraceEndCase{"AtTheWheel", Seat::Car, true, true, 1000, " vehicle=Car money=1000"},
                      TraceEndCase{"InATank", Seat::Tank, true, true, 250, " vehicle=Tank money=250"},
                      TraceEndCase{"OutOfTheCarHeLeft", Seat::Car, false, true, 500,
                                   " vehicle=none money=500"},
                      TraceEndCase{"WithoutProgress", Seat::None, false, false, 0, " vehicle=none money=0"}),
    [](const ::testing::TestParamInfo<TraceEndCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vc
