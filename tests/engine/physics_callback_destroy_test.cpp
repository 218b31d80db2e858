// Contact and trigger callbacks that destroy the other side at once: the receivers after them on
// the same object still meet a live other side, and the destroyed side is gone once the step's
// callbacks are sent.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "engine/prelude.h"
#include "support/headless_world.h"

using namespace engine;

namespace {

// The first receiver destroys the other side's object; the second reads its name.
struct Breaker : GameBehaviour {
    void OnTriggerEnter(Collider* other) override { Object::DestroyImmediate(other->gameObject()); }
    void OnCollisionEnter(const Collision& c) override { Object::DestroyImmediate(c.gameObject); }
};
struct Reader : GameBehaviour {
    std::string seen;
    void OnTriggerEnter(Collider* other) override { seen = other->gameObject()->name(); }
    void OnCollisionEnter(const Collision& c) override { seen = c.gameObject->name(); }
};

struct ContactCase {
    const char* name;
    bool trigger;
};

void PrintTo(const ContactCase& c, std::ostream* os) {
    *os << c.name;
}

class DestroyInContact : public HeadlessWorld, public ::testing::WithParamInterface<ContactCase> {};

TEST_P(DestroyInContact, LaterReceiversStillMeetTheOtherSide) {
    GameObject* zone = GameObject::Create("zone");
    auto* box = zone->AddComponent<BoxCollider>();
    box->SetSize({4, 4, 4});
    box->SetIsTrigger(GetParam().trigger);
    zone->AddComponent<Breaker>();
    Reader* reader = zone->AddComponent<Reader>();
    GameObject* visitor = GameObject::Create("visitor");
    visitor->transform().SetPosition({0, 2.2f, 0});
    visitor->AddComponent<SphereCollider>();
    visitor->AddComponent<Rigidbody>()->SetUseGravity(false);
    const Ref<GameObject> visitorRef(visitor);

    for (int i = 0; i < 4 && visitorRef; ++i) runtime->StepFrame(Time::fixedDeltaTime());
    EXPECT_FALSE(visitorRef);
    EXPECT_EQ(reader->seen, "visitor");
}

INSTANTIATE_TEST_SUITE_P(Kinds, DestroyInContact,
                         ::testing::Values(ContactCase{"Trigger", true}, ContactCase{"Collision", false}),
                         [](const ::testing::TestParamInfo<ContactCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
