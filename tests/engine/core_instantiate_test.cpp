// Instantiate: deep copies with their references pointed inside the copy.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/instantiate.h"
#include "engine/core/log.h"
#include "engine/prelude.h"
#include "support/headless_world.h"

using namespace engine;

namespace {

// The fields give one component every kind of content a copy has to treat differently: single
// references, a vector of them, an event with listeners and a plain value. awakes counts wake-ups
// per instance, so template and copy can be told apart.
struct Part : GameBehaviour {
    Ref<Transform> muzzle;        // inside the tree
    Ref<GameObject> target;       // outside the tree
    Ref<Part> sibling;            // another component inside the tree
    std::vector<Ref<Transform>> points;
    Event<int> hit;
    int awakes = 0;
    int value = 0;
    void Awake() override { ++awakes; }
};

// Declaring the deleted copy constructor also takes away the implicit default one, so that is
// asked for again; AddComponent still needs a way to build the component.
struct Copyless : GameBehaviour {
    Copyless() = default;
    Copyless(const Copyless&) = delete;
};

class Instancing : public HeadlessWorld {
protected:
    // gun (Part) -> barrel (Part) -> muzzle
    GameObject* MakeTemplate() {
        GameObject* gun = GameObject::CreateTemplate("Gun");
        GameObject* barrel = GameObject::Create("Barrel", gun);
        GameObject* muzzle = GameObject::Create("Muzzle", barrel);
        // Created without a parent, so references to it lead out of the Gun tree and must come
        // through a copy unchanged.
        outside = GameObject::Create("Enemy");
        auto* p = gun->AddComponent<Part>();
        auto* b = barrel->AddComponent<Part>();
        p->muzzle = &muzzle->transform();
        p->target = outside;
        p->sibling = b;
        // One vector mixes both kinds, so each element has to be judged by itself: points[0] moves
        // to the copy's Muzzle, while points[1] keeps the Enemy's transform.
        p->points = {&muzzle->transform(), &outside->transform()};
        p->value = 7;
        // A listener is needed on the source; otherwise a count of 0 on the copy would prove
        // nothing.
        p->hit.Add([](int) {});
        return gun;
    }
    // Null until MakeTemplate runs; the tests compare against it after copying.
    GameObject* outside = nullptr;
};

TEST_F(Instancing, CopyPointsInsideRefsAtTheCopy) {
    GameObject* gun = MakeTemplate();
    GameObject* copy = Instantiate(gun);
    ASSERT_NE(copy, nullptr);
    auto* p = copy->GetComponent<Part>();
    ASSERT_NE(p, nullptr);
    // The path is relative to the copy's root, so it leaves out the root's own name.
    Transform* copiedMuzzle = copy->transform().Find("Barrel/Muzzle");
    ASSERT_NE(copiedMuzzle, nullptr);

    EXPECT_EQ(p->muzzle.get(), copiedMuzzle);
    EXPECT_EQ(p->sibling.get(), copy->transform().Find("Barrel")->gameObject()->GetComponent<Part>());
    EXPECT_EQ(p->target.get(), outside) << "a target outside the tree stays";
    EXPECT_EQ(p->points[0].get(), copiedMuzzle);
    EXPECT_EQ(p->points[1].get(), &outside->transform());
    EXPECT_EQ(p->value, 7);
    EXPECT_EQ(p->hit.Count(), 0) << "listeners are not copied";
    EXPECT_EQ(gun->GetComponent<Part>()->hit.Count(), 1);

    EXPECT_EQ(copy->name(), "Gun(Clone)");
    EXPECT_EQ(copiedMuzzle->gameObject()->name(), "Muzzle") << "only the root is renamed";
    EXPECT_FALSE(copy->isTemplate());
    EXPECT_EQ(p->awakes, 1) << "an active copy wakes at once";
    EXPECT_EQ(gun->GetComponent<Part>()->awakes, 0) << "the template never runs";
    EXPECT_EQ(GameObject::Find("Gun(Clone)/Barrel/Muzzle"), copiedMuzzle->gameObject());
}

TEST_F(Instancing, InactiveTemplateGivesAnInactiveCopy) {
    GameObject* gun = MakeTemplate();
    // This clears the template's own active flag, which the copy takes over. Its Awake is then put
    // off until SetActive(true).
    gun->SetActive(false);
    GameObject* copy = Instantiate(gun);
    auto* p = copy->GetComponent<Part>();
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_EQ(p->awakes, 0);
    copy->SetActive(true);
    EXPECT_EQ(p->awakes, 1);
}

TEST_F(Instancing, ComponentCopyPlacementAndParent) {
    GameObject* gun = MakeTemplate();
    gun->transform().SetLocalPosition({1, 0, 0});
    GameObject* holder = GameObject::Create("Holder");
    holder->transform().SetPosition({0, 10, 0});

    // Given a component, Instantiate copies the whole object and returns the matching component of
    // the copy. With no pose passed, the local (1, 0, 0) under a holder at (0, 10, 0) gives world
    // (1, 10, 0).
    Part* p = Instantiate(gun->GetComponent<Part>(), &holder->transform());
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->gameObject()->transform().parent(), &holder->transform());
    EXPECT_NEAR(p->transform().position().y, 10.0f, 1e-5f) << "local pose kept under the parent";
    EXPECT_NEAR(p->transform().position().x, 1.0f, 1e-5f);

    // The pose passed here is a world pose even though a parent is given: read as local, y would
    // come out as 10 + 5 = 15.
    GameObject* placed = Instantiate(gun, Vector3{5, 5, 5}, Quaternion::Euler(0, 90, 0), &holder->transform());
    EXPECT_NEAR(placed->transform().position().x, 5.0f, 1e-4f);
    EXPECT_NEAR(placed->transform().position().y, 5.0f, 1e-4f);
    EXPECT_NEAR(placed->transform().eulerAngles().y, 90.0f, 1e-3f);

    // A copy of a copy adds the suffix again.
    EXPECT_EQ(Instantiate(placed)->name(), "Gun(Clone)(Clone)");
}

TEST_F(Instancing, BadSourcesAreReported) {
    LogCapture log;
    // The type is spelled out because a bare nullptr gives the template nothing to deduce it from.
    EXPECT_EQ(Instantiate<GameObject>(nullptr), nullptr);
    EXPECT_TRUE(log.Contains("null"));

    GameObject* g = GameObject::Create("g");
    // A component that can't be copied sits beside one that can, to show that the first is left
    // out with a log line and the second still arrives.
    g->AddComponent<Copyless>();
    g->AddComponent<Part>();
    GameObject* copy = Instantiate(g);
    EXPECT_TRUE(log.Contains("cannot be copied"));
    EXPECT_EQ(copy->GetComponent<Copyless>(), nullptr);
    EXPECT_NE(copy->GetComponent<Part>(), nullptr);
}

}  // namespace
