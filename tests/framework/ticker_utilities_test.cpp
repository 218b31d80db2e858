// The small shared utilities: pose copying, child removal, masks, frame counting, distance order,
// self-destroying and self-deactivating objects, screen ratios and the singleton base.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/prelude.h"
#include "engine/render/renderer.h"
#include "framework/destroy_me.h"
#include "framework/destroy_object.h"
#include "framework/distance_comparer.h"
#include "framework/extension_methods.h"
#include "framework/object_get_false_with_time.h"
#include "framework/one_frame_fixed_update.h"
#include "framework/screen_utils.h"
#include "framework/singleton.h"
#include "framework/utils.h"
#include "support/headless_world.h"

namespace vc {
namespace {

// Tries the shared helpers on small object trees built in code and advanced by hand. Tests that
// need objects or elapsed time use the fixture, which nests objects at given local positions;
// stepping frames then lets deferred destruction, timers and physics steps take effect. The mask
// and screen-ratio tests need no world and run without it. The small classes between the tests are
// bare subjects: something to look up, sort, count steps with, draw a size from or make a
// singleton of.
class UtilitiesTest : public HeadlessWorld {
protected:
    static GameObject* Child(GameObject* parent, const std::string& name, Vector3 at = Vector3::zero()) {
        GameObject* g = GameObject::Create(name, parent);
        g->transform().SetLocalPosition(at);
        return g;
    }
};

// The two trees differ on purpose. Arm is child 0 in both, so the index finds it; child 1 is Leg
// on one side and Extra on the other, so Leg has to be found by name at index 2.
TEST_F(UtilitiesTest, CopyTransformsMatchesChildrenByIndexThenByName) {
    GameObject* from = GameObject::Create("Body");
    from->transform().SetLocalPosition({1, 2, 3});
    from->transform().SetLocalScale({2, 2, 2});
    GameObject* fromArm = Child(from, "Arm", {1, 0, 0});
    Child(fromArm, "Hand", {0, 5, 0});
    Child(from, "Leg", {0, -1, 0});
    Child(from, "Tail", {9, 9, 9});  // no counterpart

    GameObject* to = GameObject::Create("Ragdoll");
    GameObject* toArm = Child(to, "Arm");
    GameObject* toHand = Child(toArm, "Hand");
    GameObject* toExtra = Child(to, "Extra", {7, 7, 7});  // index 1: not named Leg
    GameObject* toLeg = Child(to, "Leg");

    Utils::CopyTransforms(from->transform(), to->transform());

    // The root's own local pose is copied as well, scale included, not just those of its children.
    EXPECT_FLOAT_EQ(to->transform().localPosition().y, 2.0f);
    EXPECT_FLOAT_EQ(to->transform().localScale().x, 2.0f);
    EXPECT_FLOAT_EQ(toArm->transform().localPosition().x, 1.0f);
    // Hand is a grandchild, so its pose arrives only if the copy goes down through Arm.
    EXPECT_FLOAT_EQ(toHand->transform().localPosition().y, 5.0f);
    EXPECT_FLOAT_EQ(toLeg->transform().localPosition().y, -1.0f) << "found by name";
    EXPECT_FLOAT_EQ(toExtra->transform().localPosition().x, 7.0f) << "left alone";
    // Tail has no match, and none is made for it: the target keeps its three children.
    EXPECT_EQ(to->transform().childCount(), 3);
}

// Copies go in child order, so with two same-named children the later one's pose is what stays.
TEST_F(UtilitiesTest, CopyTransformsOfSameNamedChildrenKeepsTheLaterPose) {
    GameObject* from = GameObject::Create("Body");
    GameObject* first = Child(from, "Bone", {1, 0, 0});
    Child(first, "Tip", {0, 1, 0});
    GameObject* second = Child(from, "Bone", {2, 0, 0});
    Child(second, "Tip", {0, 2, 0});

    // A single Bone serves both source bones. The second one has index 1, where this tree has no
    // child, so the name leads back to the same Bone: x becomes 1 and then 2, and Tip's y follows
    // in the same way.
    GameObject* to = GameObject::Create("Ragdoll");
    GameObject* bone = Child(to, "Bone");
    GameObject* tip = Child(bone, "Tip");

    Utils::CopyTransforms(from->transform(), to->transform());

    EXPECT_FLOAT_EQ(bone->transform().localPosition().x, 2.0f);
    EXPECT_FLOAT_EQ(tip->transform().localPosition().y, 2.0f);
}

TEST_F(UtilitiesTest, DestroyChildrensEmptiesAtOnceAndDestroysAtTheEndOfTheFrame) {
    GameObject* parent = GameObject::Create("Parent");
    // Held by Ref, because the handles are tested after the objects are gone; a raw pointer would
    // still look non-null then.
    std::vector<Ref<GameObject>> children;
    for (int i = 0; i < 3; ++i) children.emplace_back(Child(parent, "c" + std::to_string(i)));

    ExtensionMethods::DestroyChildrens(parent->transform());
    // The parent is already empty before a frame has run, so code that refills it in the same
    // frame does not meet the old children.
    EXPECT_EQ(parent->transform().childCount(), 0);
    Step();
    for (const auto& c : children) EXPECT_FALSE(c);
}

TEST(ExtensionMethodsTest, LayerInMask) {
    struct Case {
        std::uint32_t mask;
        int layer;
        bool expected;
    };
    // Shifting a 32-bit value by -1 or 32 is undefined in C++, so those layers must be refused
    // before the shift. The full mask shows it: layer 31 is in it, while -1 and 32 are not,
    // although every bit is set.
    for (const Case& c : {Case{1u << 8, 8, true}, Case{1u << 8, 7, false}, Case{0xFFFFFFFFu, 31, true},
                          Case{0xFFFFFFFFu, -1, false}, Case{0xFFFFFFFFu, 32, false}}) {
        SCOPED_TRACE(c.layer);
        EXPECT_EQ(ExtensionMethods::LayerInMask(c.mask, c.layer), c.expected);
    }
}

class Tag : public GameBehaviour {};

TEST_F(UtilitiesTest, MyGetComponentToleratesNull) {
    GameObject* plain = GameObject::Create("Plain");
    GameObject* tagged = GameObject::Create("Tagged");
    Tag* tag = tagged->AddComponent<Tag>();
    // The type is spelled out because nullptr gives the template nothing to deduce it from.
    EXPECT_EQ(ExtensionMethods::MyGetComponent<Tag>(nullptr), nullptr);
    EXPECT_EQ(ExtensionMethods::MyGetComponent<Tag>(plain), nullptr);
    EXPECT_EQ(ExtensionMethods::MyGetComponent<Tag>(tagged), tag);
}

// Notes, per physics step, whether it shared its frame with the previous step.
class StepCounter : public GameBehaviour {
public:
    void FixedUpdate() override {
        // Asked before FixedCounts is read, so both values in a note belong to the same step.
        const bool same = counter.IsSameFrameCountFrame();
        notes.push_back({Time::frameCount(), same, counter.FixedCounts()});
    }
    struct Note {
        int frame;
        bool same;
        int count;
    };
    OneFrameFixedUpdate counter;
    std::vector<Note> notes;
};

TEST_F(UtilitiesTest, OneFrameFixedUpdateCountsTheStepsOfAFrame) {
    Time::SetFixedDeltaTime(0.005f);  // about three steps per 1/60 s frame
    auto* counter = GameObject::Create("Counter")->AddComponent<StepCounter>();
    Step(5);
    // Seven or more notes over five frames mean that at least one frame held two steps, so the
    // loop below meets a repeated frame as well as new ones.
    ASSERT_GT(counter->notes.size(), 6u);
    for (std::size_t i = 1; i < counter->notes.size(); ++i) {
        const auto& prev = counter->notes[i - 1];
        const auto& note = counter->notes[i];
        EXPECT_EQ(note.same, note.frame == prev.frame);
        // The count starts again at 1 with each new frame: three steps in a frame give 1, 2, 3,
        // and the next frame begins at 1.
        EXPECT_EQ(note.count, note.same ? prev.count + 1 : 1);
    }
}

TEST_F(UtilitiesTest, DistanceComparerPutsNearerFirstAndMissingLast) {
    std::vector<Tag*> tags;
    for (float z : {5.0f, 1.0f, 3.0f}) {
        GameObject* g = GameObject::Create("t");
        // x equals that of the point sorted around, so the distances are simply 5, 1 and 3.
        g->transform().SetPosition({10.0f, 0.0f, z});
        tags.push_back(g->AddComponent<Tag>());
    }
    // The null starts in the middle, so it has to be moved behind every real entry; std::sort also
    // relies on the comparer ranking it consistently.
    std::vector<Tag*> sorted{tags[0], nullptr, tags[1], tags[2]};
    std::sort(sorted.begin(), sorted.end(), DistanceComparer<Tag>{Vector3{10.0f, 0.0f, 0.0f}});
    EXPECT_EQ(sorted, (std::vector<Tag*>{tags[1], tags[2], tags[0], nullptr}));
}

TEST_F(UtilitiesTest, SelfDestroyingObjectsGoAfterTheirTime) {
    const Ref<GameObject> byObject(GameObject::Create("Smoke"));
    byObject->AddComponent<DestroyObject>();  // 3 s by default
    const Ref<GameObject> byMe(GameObject::Create("Spark"));
    byMe->AddComponent<DestroyMe>()->DestroyTime = 2;

    // The checks fall at 1.9, 2.1 and 3.1 seconds, so each lifetime, 2 s and 3 s, is caught just
    // after its end, and the shorter one just before it too.
    StepSeconds(1.9f);
    EXPECT_TRUE(byMe);
    StepSeconds(0.2f);
    EXPECT_FALSE(byMe);
    EXPECT_TRUE(byObject);
    StepSeconds(1.0f);
    EXPECT_FALSE(byObject);
}

TEST_F(UtilitiesTest, ObjectGetFalseWithTimeCountsRealTimeAndStopsWhenDisabled) {
    GameObject* banner = GameObject::Create("Banner");
    auto* hider = banner->AddComponent<ObjectGetFalseWithTime>();
    hider->disabledTime = 1.0f;
    // The time was set after the component had been added, so it is switched off and on again for
    // the wait to run with the new length.
    hider->SetEnabled(false);
    hider->SetEnabled(true);  // starts the wait
    Time::SetTimeScale(0.0f);  // game time stands still; the wait does not
    StepSeconds(1.1f);
    EXPECT_FALSE(banner->activeSelf());

    // Showing the banner again begins a second wait. It is cut off after 0.5 s, and the further
    // second would have taken it past its 1 s had it gone on.
    banner->SetActive(true);
    StepSeconds(0.5f);
    hider->SetEnabled(false);
    StepSeconds(1.0f);
    EXPECT_TRUE(banner->activeSelf()) << "disabling cancels the wait";
    Time::SetTimeScale(1.0f);
}

class FixedScreen : public engine::Renderer {
public:
    int width() const override { return 1280; }
    int height() const override { return 720; }
    bool GrabFrame(int, engine::Bitmap&) override { return false; }
};

TEST(ScreenUtilsTest, RatiosAgainstTheReferenceScreen) {
    FixedScreen screen;
    engine::Renderer::SetCurrent(&screen);
    // Width and height add up to 2000 here, which is the upper number of the expected ratio.
    EXPECT_FLOAT_EQ(ScreenUtils::ScaleRatio(), 2000.0f / 3000.0f);
    EXPECT_FLOAT_EQ(ScreenUtils::DpxRatio(), 1.0f) << "no density reported";
    // The screen is a local, so the current renderer must stop pointing at it before the test
    // returns.
    engine::Renderer::SetCurrent(nullptr);
}

class AudioHub : public Singleton<AudioHub> {};

// One test: once a singleton is destroyed the run counts as ending for every later lookup.
TEST_F(UtilitiesTest, SingletonIsMadeOnceKeptAndNotRevivedAfterDestruction) {
    AudioHub* hub = AudioHub::Instance();
    ASSERT_NE(hub, nullptr);
    const std::string& name = hub->gameObject()->name();
    // rfind from position 0 can match only at the start, which makes it a prefix test. The middle
    // of the name is left unchecked because compilers print an unnamed namespace differently.
    EXPECT_EQ(name.rfind("(singleton) vc::", 0), 0u) << name;
    EXPECT_EQ(name.substr(name.size() - 8), "AudioHub") << name;
    EXPECT_EQ(AudioHub::Instance(), hub);
    EXPECT_TRUE(AudioHub::InstanceExists());

    const Ref<GameObject> duplicate(GameObject::Create("Second"));
    duplicate->AddComponent<AudioHub>();
    Step();
    EXPECT_FALSE(duplicate) << "a second one destroys its object";

    SceneManager::RegisterScene("Next", [] {});
    SceneManager::LoadScene("Next");
    Step(2);
    EXPECT_EQ(AudioHub::Instance(), hub) << "kept across scene loads";

    Object::DestroyImmediate(hub->gameObject());
    EXPECT_EQ(AudioHub::Instance(), nullptr);
    EXPECT_FALSE(AudioHub::InstanceExists());
}

}  // namespace
}  // namespace vc
