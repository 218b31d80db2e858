// Damage to a lying ragdoll: hits on its seven bones (the head five times over), hard contacts of its
// bones with the world, and the player's death when its ragdoll dies.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "engine/physics/box_collider.h"
#include "ragdoll_world.h"

namespace vc {
namespace {

// The loss is given before the defence, so it is the player's loss. The ragdoll's own health loses
// half of it in this test.
struct BoneHitCase {
    const char* name;
    const char* bone;
    float lost;  // of a hit of 10
};

void PrintTo(const BoneHitCase& c, std::ostream* os) {
    *os << c.name;
}

class RagdollBoneHits : public RagdollWorld, public ::testing::WithParamInterface<BoneHitCase> {};

// A hit of 10 on the head counts 50. The player goes from 80 to 30, while the ragdoll's status
// loses 25 after its defence and stands at 55. On the chest the same hit leaves 70 and 75.
// Applying the defence before passing the damage on would make the two healths equal.
TEST_P(RagdollBoneHits, CountByTheBoneBeforeTheDefence) {
    const BoneHitCase& c = GetParam();
    // Without gravity the body doesn't drop onto something, so no contact damage mixes with the
    // hit under test. The other tests here do the same.
    Physics::SetGravity(Vector3::zero());
    RagdollWakeUper* w = KnockDown(RagdollOf::Player);
    ASSERT_EQ(w->Status()->DamageRecievers().size(), RagdollStatus::SourcedBonesNames.size())
        << "a receiver on each sourced bone";
    // Half of every bullet is shrugged off: the player's own health still follows the whole hit.
    w->Status()->Defence.SetValue(DamageType::Bullet, 0.5f);
    RagdollDamageReciever* reciever = Reciever(c.bone);
    ASSERT_NE(reciever, nullptr);
    // The hit enters through the bone's receiver and not through the status, as the factor for the
    // bone is applied on that way.
    reciever->OnHit(DamageType::Bullet, nullptr, 10.0f, reciever->transform().position(), Vector3::forward(),
                    0.0f);
    EXPECT_FLOAT_EQ(w->Status()->Health.Current, 80.0f - c.lost * 0.5f);
    EXPECT_FLOAT_EQ(character->Health.Current, 80.0f - c.lost);
}

INSTANTIATE_TEST_SUITE_P(Bones, RagdollBoneHits,
                         ::testing::Values(BoneHitCase{"Head", "mixamorig:Head", 50.0f},
                                           BoneHitCase{"Chest", "mixamorig:Spine1", 10.0f},
                                           BoneHitCase{"Hips", "mixamorig:Hips", 10.0f},
                                           BoneHitCase{"LeftArm", "mixamorig:LeftArm", 10.0f},
                                           BoneHitCase{"RightLeg", "mixamorig:RightLeg", 10.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// Ending the ragdoll must cut the bones off: the list of receivers is empty, and a hit on a head
// still held by pointer no longer reaches the player, who keeps his 80.
TEST_F(RagdollWorld, AnEndedRagdollsBonesTakeNoHits) {
    Physics::SetGravity(Vector3::zero());
    RagdollWakeUper* w = KnockDown(RagdollOf::Player);
    RagdollDamageReciever* head = Reciever("mixamorig:Head");
    ASSERT_NE(head, nullptr);
    // Taken before the ragdoll ends, so that the same status can be looked at afterwards.
    RagdollStatus* status = w->Status();
    w->DeInitRagdoll(false, false, true);
    EXPECT_TRUE(status->DamageRecievers().empty());
    head->OnHit(DamageType::Bullet, nullptr, 10.0f, Vector3::zero(), Vector3::forward(), 0.0f);
    EXPECT_FLOAT_EQ(character->Health.Current, 80.0f);
    EXPECT_EQ(RagdollsInUse(), 1) << "the player's ragdoll is cleared by its owner";
    EXPECT_EQ(pool->FindPool("RagdollBoneSensor")->ItemsInUse(), 0) << "the chest's sensor went back";
}

// A second Init on a body already lying must not add to the first: one sensor in use and one
// receiver per sourced bone, as after a single knock-down.
TEST_F(RagdollWorld, ABodyKnockedDownAgainWhileItLiesKeepsItsOneChestSensor) {
    Physics::SetGravity(Vector3::zero());
    RagdollWakeUper* w = KnockDown(RagdollOf::Player);
    w->Init(character->gameObject(), 100.0f, 70.0f, {}, Faction::Player);
    const PoolManager::PoolConfig* sensors = pool->FindPool("RagdollBoneSensor");
    ASSERT_NE(sensors, nullptr);
    EXPECT_EQ(sensors->ItemsInUse(), 1);
    EXPECT_EQ(w->Status()->DamageRecievers().size(), RagdollStatus::SourcedBonesNames.size());
    // One ending has to release everything. A second sensor taken by the repeated Init would still
    // be counted here.
    w->DeInitRagdoll(false, false, true);
    EXPECT_EQ(sensors->ItemsInUse(), 0);
}

// A contact of a bone with another collider, the other side moving at 'impact' along the contact normal.
struct ContactCase {
    // One row is a contact and the health it costs. The loss is the full size of the impact once
    // that reaches 6, and not just the part above 6.
    const char* name;
    RagdollOf of;
    int layer;  // -1: a part of the ragdoll itself
    float impact;
    bool gettingUp;
    float lost;
};

void PrintTo(const ContactCase& c, std::ostream* os) {
    *os << c.name;
}

class RagdollContacts : public RagdollWorld, public ::testing::WithParamInterface<ContactCase> {};

// The contact is put together by hand and passed straight to the chest, without a physics step, so
// the impact is exactly the number in the row. That is what allows testing 5.9 against 6.
TEST_P(RagdollContacts, HurtByTheImpactsSize) {
    const ContactCase& c = GetParam();
    Physics::SetGravity(Vector3::zero());
    RagdollWakeUper* w = KnockDown(c.of);
    if (c.gettingUp) w->SetRagdollWakeUpStatus(true);
    RagdollDamageReciever* chest = Reciever("mixamorig:Spine1");
    ASSERT_NE(chest, nullptr);
    Collider* other = nullptr;
    // The head's collider belongs to the same ragdoll as the chest, so this contact is the body
    // touching itself and must cost nothing, even at 9.
    if (c.layer < 0) {
        other = Reciever("mixamorig:Head")->GetComponent<Collider>();
    } else {
        GameObject* thing = GameObject::Create("thing");
        thing->set_layer(c.layer);
        other = thing->AddComponent<BoxCollider>();
    }
    Collision collision;
    collision.collider = other;
    collision.gameObject = other->gameObject();
    // The velocity lies along the contact normal, so its share in that direction is the whole
    // impact. A row with -6 has the other side moving the opposite way and must hurt as much as 6:
    // 80 goes to 74.
    collision.relativeVelocity = Vector3::up() * c.impact;
    collision.contacts.push_back(
        {chest->transform().position(), Vector3::up(), 0.0f, chest->GetComponent<Collider>(), other});
    chest->OnContact(collision);
    EXPECT_NEAR(w->Status()->Health.Current, 80.0f - c.lost, 1e-4f);
    // A contact that costs nothing isn't expected to leave a damage type or direction behind.
    // Where it does hurt, the direction is the normal itself, also in the row with the negative
    // impact.
    if (c.lost > 0.0f) {
        EXPECT_EQ(w->Status()->LastDamageType, DamageType::Collision);
        EXPECT_NEAR(Vector3::Dot(w->Status()->LastHitVector, Vector3::up()), 1.0f, 1e-5f)
            << "along the normal";
    }
}

// The rows come in groups: both sides of the limit of 6 for either sign, what still hurts while
// getting up (a car does, static objects don't), the body's own limb, and a character, which hurts
// an NPC's ragdoll but not the player's.
INSTANTIATE_TEST_SUITE_P(
    Contacts, RagdollContacts,
    ::testing::Values(
        ContactCase{"TerrainBelowSix", RagdollOf::Npc, Layers::Terrain, 5.9f, false, 0.0f},
        ContactCase{"TerrainAtSix", RagdollOf::Npc, Layers::Terrain, 6.0f, false, 6.0f},
        ContactCase{"FromTheFarSide", RagdollOf::Npc, Layers::Terrain, -6.0f, false, 6.0f},
        ContactCase{"FarSideBelowSix", RagdollOf::Npc, Layers::Terrain, -5.9f, false, 0.0f},
        ContactCase{"StaticWhileGettingUp", RagdollOf::Npc, Layers::SimpleStaticObject, 9.0f, true, 0.0f},
        ContactCase{"CarWhileGettingUp", RagdollOf::Npc, Layers::BigDynamic, 9.0f, true, 9.0f},
        ContactCase{"ItsOwnLimb", RagdollOf::Npc, -1, 9.0f, false, 0.0f},
        ContactCase{"PlayerAgainstACharacter", RagdollOf::Player, Layers::Character, 9.0f, false, 0.0f},
        ContactCase{"NpcAgainstACharacter", RagdollOf::Npc, Layers::Character, 9.0f, false, 9.0f}),
    [](const auto& info) { return std::string(info.param.name); });

// The player killed as a ragdoll dies of what killed the ragdoll, so its death handling can tell
// drowning, blasts, falls and shots apart.
struct KillCase {
    const char* name;
    DamageType type;
};

void PrintTo(const KillCase& c, std::ostream* os) {
    *os << c.name;
}

class RagdollKills : public RagdollWorld, public ::testing::WithParamInterface<KillCase> {};

// 500 is far above the 80 he has, so the one hit kills the ragdoll. In the same call the player
// must die too, with the damage type handed on unchanged.
TEST_P(RagdollKills, ThePlayerDiesOfWhatKilledItsRagdoll) {
    Physics::SetGravity(Vector3::zero());
    RagdollWakeUper* w = KnockDown(RagdollOf::Player);
    w->Status()->OnHit(GetParam().type, nullptr, 500.0f, Vector3::zero(), Vector3::forward(), 0.0f);
    EXPECT_TRUE(w->Status()->Dead);
    EXPECT_TRUE(character->Dead);
    EXPECT_EQ(character->LastDamageType, GetParam().type);
    // The ragdoll still points to the player after the death, so the kill itself must not have
    // ended or detached it.
    EXPECT_EQ(w->MainObject(), character->gameObject()) << "the player's death handling ends its ragdoll";
}

// One row per cause. The type is the one thing that changes, so a cause replaced by a general one
// on the way to the player fails in at least one row.
INSTANTIATE_TEST_SUITE_P(Causes, RagdollKills,
                         ::testing::Values(KillCase{"Drowned", DamageType::Water},
                                           KillCase{"BlownUp", DamageType::Explosion},
                                           KillCase{"Crashed", DamageType::Collision},
                                           KillCase{"Shot", DamageType::Bullet}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vc
