// The damage model's value types: the defence table's entries and limits (two tables added together
// still ignore at most the whole hit) and the bounded stat.
#include <gtest/gtest.h>

#include "characters/damage/character_stat.h"
#include "characters/damage/defence.h"

namespace vc {
namespace {

// Builds plain defence tables and stats on the stack, changes them and compares the numbers read
// back, with no world involved. The table tests go from single writes to adding, subtracting,
// scaling and taking over another table, with MinLimit and MaxLimit bounding what comes out. The
// stat tests do the same for Set, Change and Setup, then run regeneration step by step, where the
// order counts because the cap comes one step late.
TEST(DefenceTable, EntriesAreClampedAndOnePerType) {
    Defence table;
    table.SetValue(DamageType::Bullet, 1.4f);
    table.SetValue(DamageType::Bullet, 0.3f);
    table.SetValue(DamageType::Energy, -0.5f);
    // Three writes leave two entries: the second Bullet write replaces the first, and Energy keeps
    // an entry although its value is clamped to 0.
    EXPECT_EQ(table.defencePrimitives.size(), 2u);
    EXPECT_FLOAT_EQ(table.GetValue(DamageType::Bullet), 0.3f);
    EXPECT_FLOAT_EQ(table.GetValue(DamageType::Energy), 0.0f);
    EXPECT_FLOAT_EQ(table.GetValue(DamageType::Water), 0.0f);
    table.SetValue(DamageType::Water, 1.4f);
    EXPECT_FLOAT_EQ(table.GetValue(DamageType::Water), 1.0f);
    // Written directly, the last entry of a type counts.
    table.defencePrimitives.push_back({DamageType::Bullet, 0.7f});
    EXPECT_FLOAT_EQ(table.GetValue(DamageType::Bullet), 0.7f);
}

TEST(DefenceTable, TwoDefaultTablesNeverIgnoreMoreThanTheWholeHit) {
    Defence armour;
    armour.SetValue(DamageType::Bullet, 0.6f);
    Defence skin;
    skin.SetValue(DamageType::Bullet, 0.6f);
    skin.SetValue(DamageType::Explosion, 0.2f);

    armour.Add(skin);
    EXPECT_FLOAT_EQ(armour.MinLimit, 0.0f);
    EXPECT_FLOAT_EQ(armour.MaxLimit, 1.0f);
    // 0.6 + 0.6 = 1.2 is cut to MaxLimit 1.0, while Explosion, found in 'skin' alone, comes over
    // as 0.2.
    EXPECT_FLOAT_EQ(armour.GetValue(DamageType::Bullet), 1.0f);
    EXPECT_FLOAT_EQ(armour.GetValue(DamageType::Explosion), 0.2f);

    const Defence sum = skin + skin;
    EXPECT_FLOAT_EQ(sum.GetValue(DamageType::Bullet), 1.0f);
    const Defence less = sum - skin;
    // The sum was already capped at 1.0, so 0.6 is taken from 1.0, not from 1.2.
    EXPECT_FLOAT_EQ(less.GetValue(DamageType::Bullet), 0.4f);
    const Defence half = skin * 0.5f;
    EXPECT_FLOAT_EQ(half.GetValue(DamageType::Bullet), 0.3f);
}

TEST(DefenceTable, SetTakesTheOthersLimitsAndKeepsMissingTypes) {
    Defence own;
    own.SetValue(DamageType::Water, 0.5f);
    Defence other;
    other.MaxLimit = 0.4f;
    other.defencePrimitives.push_back({DamageType::Bullet, 0.9f});
    own.Set(other);
    EXPECT_FLOAT_EQ(own.MaxLimit, 0.4f);
    EXPECT_FLOAT_EQ(own.GetValue(DamageType::Bullet), 0.4f);
    // Water has no entry in 'other', so it stays at 0.5 even above the new MaxLimit of 0.4.
    EXPECT_FLOAT_EQ(own.GetValue(DamageType::Water), 0.5f);
}

TEST(CharacterStatBounds, ChangesStayWithinZeroAndMax) {
    struct Case {
        float current;
        float amount;
        float expected;
    };
    for (const Case& c : {Case{30, -50, 0}, Case{80, 50, 100}, Case{40, 10, 50}}) {
        CharacterStat stat("Health");
        stat.Set(c.current);
        stat.Change(c.amount);
        EXPECT_FLOAT_EQ(stat.Current, c.expected) << c.current << " + " << c.amount;
    }
    CharacterStat stat("Health");
    stat.Setup(150.0f, 100.0f);
    EXPECT_FLOAT_EQ(stat.Current, 100.0f);
    // A max of 0 leaves Max at the earlier 100.
    stat.Setup(40.0f, 0.0f);
    EXPECT_FLOAT_EQ(stat.Max, 100.0f);
    EXPECT_FLOAT_EQ(stat.Current, 40.0f);
}

// Regeneration adds its step past Max once; the next step caps it.
TEST(CharacterStatBounds, RegenerationOvershootsForOneStep) {
    CharacterStat stamina("Stamina", 100.0f, 10.0f);
    stamina.Set(99.9f);
    const float step = stamina.RegenModifier();
    // Without a step above 0.1 the stamina would not pass 100, and the overshoot below would go
    // untested.
    ASSERT_GT(step, 0.1f);
    stamina.DoFixedUpdate();
    EXPECT_FLOAT_EQ(stamina.Current, 99.9f + step);
    stamina.DoFixedUpdate();
    EXPECT_FLOAT_EQ(stamina.Current, 100.0f);
    stamina.RegenPerSecond = 0.0f;
    stamina.Set(50.0f);
    stamina.DoFixedUpdate();
    EXPECT_FLOAT_EQ(stamina.Current, 50.0f);
}

}  // namespace
}  // namespace vc
