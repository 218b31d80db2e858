// Respawn markers: a marker keeps one pooled copy of its template at its place, placing another on
// the enabling after its copy went back to the pool; and a prop turns physical once when pushed, until
// it leaves the active hierarchy.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "framework/pool/pool_manager.h"
#include "support/headless_world.h"
#include "world/object_respawner.h"
#include "world/pseudo_dynamic_object.h"

namespace vc {
namespace {

// Drives a respawn marker and a pushable prop through a headless scene. The fixture builds the
// pool, a crate template and a marker that stays inactive, so each test decides when the first
// enabling happens. The marker test switches the marker off and on and reads the pool's count of
// items in use, while the prop tests build their own bench and watch the Rigidbody it gains and
// loses.
class Respawners : public HeadlessWorld {
protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        pool = GameObject::Create("PoolManager")->AddComponent<PoolManager>();
        crate = GameObject::CreateTemplate("Crate");
        markerObject = GameObject::Create("Marker");
        // Switched off before the component is added, so the pose and ObjectPrefab are in place by
        // the first enabling.
        markerObject->SetActive(false);
        markerObject->transform().SetPositionAndRotation({4, 0, 7}, Quaternion::Euler(0, 90, 0));
        marker = markerObject->AddComponent<ObjectRespawner>();
        marker->ObjectPrefab = crate;
        Step();
    }

    // No step runs between or after the two calls: the tests look at the marker right away, so it
    // has to act within SetActive.
    void Reenable() {
        markerObject->SetActive(false);
        markerObject->SetActive(true);
    }

    // Pools are found by template name. Before the first crate is placed there may be no such
    // pool, which counts as 0.
    int InUse() const {
        const PoolManager::PoolConfig* config = pool->FindPool("Crate");
        return config != nullptr ? config->ItemsInUse() : 0;
    }

    PoolManager* pool = nullptr;
    GameObject* crate = nullptr;
    GameObject* markerObject = nullptr;
    ObjectRespawner* marker = nullptr;
};

TEST_F(Respawners, AMarkerPlacesItsNextCopyOnlyOnceTheLastIsBackInThePool) {
    markerObject->SetActive(true);
    GameObject* first = marker->Current();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->transform().position(), Vector3(4, 0, 7));
    EXPECT_LT(Quaternion::Angle(first->transform().rotation(), Quaternion::Euler(0, 90, 0)), 0.01f);

    Reenable();
    EXPECT_EQ(marker->Current(), first);
    EXPECT_EQ(InUse(), 1) << "no second copy while the first is out";

    pool->ReturnToPool(first);
    // The marker lets go of a returned copy at once, without being enabled again; only the next
    // copy waits for Reenable.
    EXPECT_EQ(marker->Current(), nullptr);
    Reenable();
    ASSERT_NE(marker->Current(), nullptr);
    // The pool may hand out the same object again, so the new copy is not compared with the first;
    // only its presence and the count matter.
    EXPECT_EQ(InUse(), 1);
}

TEST_F(Respawners, APushedPropGetsOneBodyOfItsMassAndEveryPush) {
    GameObject* bench = GameObject::Create("Bench");
    bench->AddComponent<BoxCollider>();
    auto* prop = bench->AddComponent<PseudoDynamicObject>();
    prop->BodyMass = 40;
    Step();
    prop->ReplaceOnDynamic({400, 0, 0}, {0, 0, 0});
    prop->ReplaceOnDynamic({400, 0, 0}, {0, 0, 0});
    ASSERT_EQ(bench->GetComponents<Rigidbody>().size(), 1u);
    Rigidbody* body = bench->GetComponent<Rigidbody>();
    EXPECT_FLOAT_EQ(body->mass(), 40.0f);
    // Each push of 400 on a mass of 40 adds 10, so two give 20: the second push has to act on the
    // body the first one made.
    EXPECT_NEAR(body->velocity().x, 20.0f, 1e-3f);
    prop->ReplaceOnDynamic({NAN, 0, 0}, {0, 0, 0});
    EXPECT_NEAR(body->velocity().x, 20.0f, 1e-3f) << "a non-finite push is refused";
}

// A stashed sector's props come back static where they stood.
TEST_F(Respawners, APropLeavingTheActiveHierarchyIsStaticAgainAtItsPlace) {
    GameObject* sector = GameObject::Create("Sector");
    GameObject* bench = GameObject::Create("Bench", sector);
    bench->transform().SetPosition({3, 0, 2});
    bench->AddComponent<BoxCollider>();
    auto* prop = bench->AddComponent<PseudoDynamicObject>();
    Step();
    prop->ReplaceOnDynamic({0, 5000, 0}, {0, 0, 0});
    StepSeconds(0.5f);
    // The prop must really have left its place, or the position check after the sector goes
    // inactive would prove nothing.
    ASSERT_GT(bench->transform().position().y, 1.0f);

    sector->SetActive(false);
    Step();
    EXPECT_FALSE(prop->IsDynamic());
    EXPECT_EQ(bench->GetComponent<Rigidbody>(), nullptr);
    EXPECT_EQ(bench->transform().position(), Vector3(3, 0, 2));
    sector->SetActive(true);
    // Ten more steps would show a fall or drift if a body were still attached.
    Step(10);
    EXPECT_EQ(bench->transform().position(), Vector3(3, 0, 2));
}

}  // namespace
}  // namespace vc
