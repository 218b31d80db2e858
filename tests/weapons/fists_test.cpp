// The fists: punches in turn from a recorded attack, the hit on the nearest body in front, the
// cooldown between punches, and the burst a hit shows.
#include <gtest/gtest.h>

#include <vector>

#include "characters/damage/hit_entity.h"
#include "engine/physics/physics.h"
#include "support/headless_world.h"
#include "weapons/fists.h"
#include "weapons/hit_effects.h"
#include "weapons/weapon_controller.h"

namespace vc {
namespace {

// Stages a boxer whose fists are its sole weapon against a capsule 0.8 m ahead, and reads the
// outcome from the victim's health, the blood effect and the shot reports. Attack on the
// controller records a request and the next Step spends it, so results are read after that step. A
// second punch also has to wait out AttackDelay, which is why the tests step past it between
// swings.
class FistsFight : public HeadlessWorld {
protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        GameObject* boxer = GameObject::Create("Boxer");
        owner = boxer->AddComponent<HitEntity>();
        weapons = boxer->AddComponent<WeaponController>();
        fists = Fists::Create(boxer);
        // The weapon list and the owner are filled in before Initialization, which leaves this
        // entry as the current weapon.
        weapons->Weapons.push_back(fists);
        weapons->Owner = owner;
        weapons->Initialization();

        GameObject* target = GameObject::Create("Target");
        target->transform().SetPosition({0.0f, 0.0f, 0.8f});
        target->AddComponent<CapsuleCollider>()->SetCenter({0.0f, 1.0f, 0.0f});
        victim = target->AddComponent<HitEntity>();
        victim->Initialization(true);
        blood = BloodHitEffect::Create(nullptr);
        Step();
    }

    HitEntity* owner = nullptr;
    WeaponController* weapons = nullptr;
    Fists* fists = nullptr;
    HitEntity* victim = nullptr;
    BloodHitEffect* blood = nullptr;
};

TEST_F(FistsFight, ARecordedAttackPunchesTheBodyInFrontOnceAndCoolsDown) {
    EXPECT_EQ(weapons->currentWeapon.get(), fists);
    EXPECT_EQ(fists->GetMeleeAttackState(), MeleeAttackState::PunchLeft1);
    weapons->Attack();
    weapons->Attack();
    Step();
    EXPECT_FLOAT_EQ(victim->Health.Current, 100.0f - fists->Damage)
        << "two requests in one step are one punch";
    EXPECT_EQ(victim->LastHitOwner.get(), owner);
    EXPECT_EQ(blood->Emitted(), 1);
    EXPECT_TRUE(fists->IsOnCooldown());
    EXPECT_EQ(fists->GetMeleeAttackState(), MeleeAttackState::Idle);
    // The extra 0.1 s carries the clock past the end of the cooldown instead of landing on it.
    StepSeconds(fists->AttackDelay + 0.1f);
    EXPECT_FALSE(fists->IsOnCooldown());
    EXPECT_EQ(fists->GetMeleeAttackState(), MeleeAttackState::PunchRight1) << "the other hand next";
}

TEST_F(FistsFight, AHiddenWeaponDoesNotStrike) {
    weapons->HideWeapon();
    weapons->Attack();
    Step();
    EXPECT_FLOAT_EQ(victim->Health.Current, 100.0f);
    EXPECT_EQ(weapons->AttackRequests(), 0) << "the request is spent";
}

TEST_F(FistsFight, NothingInReachIsNoHit) {
    victim->transform().SetPosition({0.0f, 0.0f, 3.0f});
    // A step falls between the move and the attack, so the swing is judged against the new
    // position.
    Step();
    weapons->Attack();
    Step();
    EXPECT_FLOAT_EQ(victim->Health.Current, 100.0f);
    EXPECT_TRUE(fists->IsOnCooldown()) << "a swing at the air still takes its time";
}

TEST_F(FistsFight, EachPunchIsReportedWithTheHitItLanded) {
    std::vector<WeaponController::ShotReport> reports;
    // The report arrives by reference, so the lambda keeps a copy that outlives the call.
    weapons->ShotReported.Add([&](const WeaponController::ShotReport& report) { reports.push_back(report); });
    weapons->Attack();
    Step();
    victim->transform().SetPosition({0.0f, 0.0f, 3.0f});
    StepSeconds(fists->AttackDelay + 0.1f);
    weapons->Attack();
    Step();
    // Asserted rather than expected, because indexing a shorter vector below would be undefined
    // behaviour.
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].weapon, fists);
    EXPECT_EQ(reports[0].fired, 1);
    EXPECT_EQ(reports[0].hits, 1);
    EXPECT_EQ(reports[1].hits, 0) << "a swing at the air";
}

}  // namespace
}  // namespace vc
