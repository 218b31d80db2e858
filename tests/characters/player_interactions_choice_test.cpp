// Which listed vehicle the get-in button acts on, and the buttons after getting in, out and dying.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "characters/player_interactions_world.h"
#include "engine/ui/image.h"

namespace vc {
namespace {

// A car that cannot be entered now (too fast, a transformer's).
class LockedCar : public DrivableCar {
public:
    bool IsAbleToEnter() const override { return false; }
};

struct Candidate {
    float distance;
    bool enterable = true;
    bool pooled = false;
};

struct ChoiceCase {
    std::string name;
    std::vector<Candidate> listed;
    int chosen;  // index into listed; -1: none
    bool buttonShown;
    std::size_t listedAfter;
};

void PrintTo(const ChoiceCase& c, std::ostream* os) {
    *os << c.name;
}

class VehicleChoice : public PlayerInteractionsWorld, public testing::WithParamInterface<ChoiceCase> {};

TEST_P(VehicleChoice, TheNearestEnterableVehicleInReachWins) {
    const ChoiceCase& c = GetParam();
    std::vector<DrivableVehicle*> vehicles;
    for (std::size_t i = 0; i < c.listed.size(); ++i) {
        // Around the player, so no two boxes touch; kinematic, so the distances stay as given.
        const float d = c.listed[i].distance;
        const Vector3 at = i == 0 ? Vector3{d, 0.0f, 0.0f} : i == 1 ? Vector3{-d, 0.0f, 0.0f} : Vector3{0.0f, 0.0f, d};
        DrivableVehicle* v = c.listed[i].enterable
                                 ? static_cast<DrivableVehicle*>(MakeTestVehicle<DrivableCar>({.position = at}))
                                 : MakeTestVehicle<LockedCar>({.position = at});
        v->MainRigidbody()->SetIsKinematic(true);
        vehicles.push_back(v);
    }
    Step(1);
    for (std::size_t i = 0; i < c.listed.size(); ++i) {
        interactions->NewNearestVehicle(vehicles[i]);
        if (c.listed[i].pooled) vehicles[i]->gameObject()->SetActive(false);
    }
    StepSeconds(0.3f);
    EXPECT_EQ(interactions->LastDrivableVehicle.get(), c.chosen >= 0 ? vehicles[c.chosen] : nullptr);
    EXPECT_EQ(getIn->activeSelf(), c.buttonShown);
    EXPECT_FALSE(getOut->activeSelf());
    EXPECT_EQ(interactions->nearestVehicles.size(), c.listedAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, VehicleChoice,
    testing::Values(ChoiceCase{"OneAtFivePointNine", {{5.9f}}, 0, true, 1},
                    ChoiceCase{"OneAtSixIsDropped", {{6.0f}}, -1, false, 0},
                    ChoiceCase{"ANearerSecondWins", {{4.0f}, {3.0f}}, 1, true, 2},
                    ChoiceCase{"ANearerFirstStays", {{3.0f}, {4.0f}}, 0, true, 2},
                    ChoiceCase{"TheNearestWinsWhereverListed", {{5.0f}, {3.0f}, {4.0f}}, 1, true, 3},
                    ChoiceCase{"ANearerLockedOneIsPassedOver", {{2.0f, false}, {3.0f}}, 1, true, 2},
                    ChoiceCase{"TiesGoToTheFirstListed", {{3.0f}, {3.0f}}, 0, true, 2},
                    ChoiceCase{"AFarOneLeavesTheList", {{3.0f}, {6.5f}}, 0, true, 1},
                    ChoiceCase{"OneLockedOnePooledOfThree", {{2.0f, true, true}, {2.5f, false}, {5.0f}}, 2, true, 2},
                    ChoiceCase{"OnlyALockedOneOffersNothing", {{3.0f, false}}, -1, false, 1}),
    [](const testing::TestParamInfo<ChoiceCase>& info) { return info.param.name; });

// The button's icon is the kind's.
TEST_F(PlayerInteractionsWorld, TheGetInButtonShowsTheKindsIcon) {
    auto* icon = GameObject::Create("Icon")->AddComponent<Image>();
    interactions->GetInButtonImage = icon;
    auto* bike = MakeTestVehicle<DrivableMotorcycle>({.position = {3.0f, 0.0f, 0.0f}});
    interactions->NewNearestVehicle(bike);
    StepSeconds(0.3f);
    EXPECT_EQ(icon->sprite(), "MotorbikeIcon");
}

class ButtonsAfterAWait : public PlayerInteractionsWorld {
protected:
    void SetUp() override {
        PlayerInteractionsWorld::SetUp();
        car = MakeTestVehicle<DrivableCar>({.position = {3.0f, 0.0f, 0.0f}, .carEnterAnimation = false,
                                            .carExitAnimation = false});
        Step(1);
    }
    DrivableCar* car = nullptr;
};

// Getting in again before the exit's wait is over: the exit's wait must not change the seat's
// buttons; the last change (the entry's) applies after its own wait.
TEST_F(ButtonsAfterAWait, AReentryWithinTheWaitKeepsTheSeatsButtons) {
    GetIn(car);
    ASSERT_TRUE(interactions->inVehicle);
    StepSeconds(5.5f);
    EXPECT_TRUE(getOut->activeSelf());
    EXPECT_FALSE(getIn->activeSelf());
    interactions->GetOutFromVehicle(false);
    ASSERT_FALSE(interactions->inVehicle);
    StepSeconds(2.0f);
    GetIn(car);
    ASSERT_TRUE(interactions->inVehicle);
    // In the seat the get-in button stays hidden, and the get-out button, once shown, stays.
    bool outShown = false;
    for (int frame = 0; frame < 6 * 60; ++frame) {
        Step(1);
        ASSERT_FALSE(getIn->activeSelf()) << "frame " << frame;
        ASSERT_TRUE(getOut->activeSelf() || !outShown) << "frame " << frame;
        outShown = getOut->activeSelf();
    }
    EXPECT_TRUE(outShown);
}

// Out of the seat, by a death or the get-out, before the entry's wait is over: the entry's wait must
// not show the get-out button on foot.
enum class EarlyWay { Dies, GetsOut };

struct EarlyCase {
    std::string name;
    EarlyWay way;
};

void PrintTo(const EarlyCase& c, std::ostream* os) {
    *os << c.name;
}

class OutBeforeTheWait : public ButtonsAfterAWait, public testing::WithParamInterface<EarlyCase> {};

TEST_P(OutBeforeTheWait, TheGetOutButtonNeverShowsOnFoot) {
    GetIn(car);
    ASSERT_TRUE(interactions->inVehicle);
    StepSeconds(0.5f);
    if (GetParam().way == EarlyWay::Dies) {
        interactions->DieInCar();
    } else {
        interactions->GetOutFromVehicle(false);
    }
    ASSERT_FALSE(interactions->inVehicle);
    for (int frame = 0; frame < 8 * 60; ++frame) {
        Step(1);
        ASSERT_FALSE(getOut->activeSelf()) << "frame " << frame;
    }
}

INSTANTIATE_TEST_SUITE_P(Ways, OutBeforeTheWait,
                         testing::Values(EarlyCase{"DiesAtTheWheel", EarlyWay::Dies},
                                         EarlyCase{"GetsOut", EarlyWay::GetsOut}),
                         [](const testing::TestParamInfo<EarlyCase>& info) { return info.param.name; });

// After an exit the get-out button goes at once; the get-in button comes back only after the wait.
TEST_F(ButtonsAfterAWait, AfterAnExitTheGetInButtonWaitsFiveSeconds) {
    GetIn(car);
    StepSeconds(5.5f);
    interactions->GetOutFromVehicle(false);
    interactions->NewNearestVehicle(car);
    StepSeconds(4.5f);
    EXPECT_FALSE(getOut->activeSelf());
    EXPECT_FALSE(getIn->activeSelf());
    StepSeconds(1.0f);
    EXPECT_FALSE(getOut->activeSelf());
    EXPECT_TRUE(getIn->activeSelf());
    EXPECT_FALSE(interactions->outFromCar);
}

}  // namespace
}  // namespace vc
