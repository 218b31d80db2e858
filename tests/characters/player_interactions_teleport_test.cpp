// The teleport waits while the player is busy (driving, getting in or out, down as a ragdoll), then
// moves him in one frame; a newer request replaces the waiting one.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "characters/player_interactions_world.h"
#include "characters/player_manager.h"

namespace vc {
namespace {

enum class Busy { No, Driving };

// The state he is in when the request comes. On foot it is carried out within two frames; at the
// wheel it has to outlast the drive.
struct TeleportCase {
    std::string name;
    Busy busy;
};

void PrintTo(const TeleportCase& c, std::ostream* os) {
    *os << c.name;
}

class Teleport : public PlayerInteractionsWorld, public testing::WithParamInterface<TeleportCase> {
protected:
    // One centimetre is tight enough that only a completed move passes; merely being on the way
    // does not.
    bool At(Vector3 target) const {
        return Vector3::Distance(player->transform().position(), target) < 0.01f;
    }
    // About 36 m from the origin and well clear of the car, so neither the entry nor the exit can
    // bring him here by chance.
    static constexpr Vector3 kTarget{30.0f, 0.0f, 20.0f};
};

TEST_P(Teleport, WaitsWhileThePlayerIsBusy) {
    DrivableVehicle* car = MakeTestVehicle<DrivableCar>({.position = {2.5f, 0.0f, 0.0f}});
    Step(2);
    if (GetParam().busy == Busy::Driving) GetIn(car);
    // True means that the request was accepted, not that he has moved: it is expected at the wheel
    // as well.
    ASSERT_TRUE(interactions->TeleportPlayerToPosition(kTarget, Quaternion::Euler(0.0f, 90.0f, 0.0f)));
    if (GetParam().busy == Busy::No) {
        Step(2);
        EXPECT_TRUE(At(kTarget));
        EXPECT_NEAR(player->transform().rotation().EulerAngles().y, 90.0f, 0.5f);
        return;
    }
    // Long enough for a request that ignored the drive to have moved him; on foot two frames were
    // enough.
    StepSeconds(1.0f);
    EXPECT_FALSE(At(kTarget));
    interactions->GetOutFromVehicle(false);
    // Leaves time for the exit to finish first and for the waiting request to notice that he is
    // free.
    StepSeconds(3.0f);
    EXPECT_TRUE(At(kTarget));
    // He must also be switched on again at the target, or he would have arrived but be out of
    // play.
    EXPECT_TRUE(player->gameObject()->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(States, Teleport,
                         testing::Values(TeleportCase{"OnFoot", Busy::No},
                                         TeleportCase{"Driving", Busy::Driving}),
                         [](const testing::TestParamInfo<TeleportCase>& info) { return info.param.name; });

TEST_F(PlayerInteractionsWorld, ATeleportWaitsWhileHeLiesAsARagdoll) {
    player->ReplaceOnRagdoll(false, false);
    // Without a ragdoll he would count as free and the test would check nothing, so its presence
    // is asserted first.
    ASSERT_NE(player->CurrentRagdoll(), nullptr);
    interactions->TeleportPlayerToPosition(Vector3{30.0f, 0.0f, 20.0f});
    StepSeconds(1.0f);
    EXPECT_GT(Vector3::Distance(player->transform().position(), {30.0f, 0.0f, 20.0f}), 1.0f);
}

TEST_F(PlayerInteractionsWorld, ASecondTeleportReplacesTheWaitingOne) {
    DrivableVehicle* car = MakeTestVehicle<DrivableCar>({.position = {2.5f, 0.0f, 0.0f}});
    Step(2);
    GetIn(car);
    // The two targets are about 51 m apart and both far from the car, so a move to the wrong one
    // cannot be mistaken for the right one.
    const Vector3 first{30.0f, 0.0f, 20.0f}, second{-20.0f, 0.0f, 10.0f};
    interactions->TeleportPlayerToPosition(first);
    // Lets the first request settle into its wait, so that the second has a running one to replace
    // and not just one made in the same frame.
    StepSeconds(0.6f);
    interactions->TeleportPlayerToPosition(second);
    interactions->GetOutFromVehicle(false);
    // Looks at each of 120 frames, about 2 s. If both requests were carried out in turn, he would
    // stop at the first target only briefly and a check at the end would miss it.
    for (int frame = 0; frame < 120; ++frame) {
        Step(1);
        ASSERT_GT(Vector3::Distance(player->transform().position(), first), 1.0f) << "frame " << frame;
    }
    EXPECT_LT(Vector3::Distance(player->transform().position(), second), 0.01f);
}

// The false result lets a caller tell a request that was dropped from one that is waiting.
TEST_F(PlayerInteractionsWorld, ATeleportWithoutAPlayerStartsNothing) {
    PlayerManager::Instance()->SetPlayer(nullptr);
    EXPECT_FALSE(interactions->TeleportPlayerToPosition(Vector3::zero()));
}

}  // namespace
}  // namespace vc
