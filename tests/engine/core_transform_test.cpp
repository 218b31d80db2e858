// Transforms: the kept world pose matches the parent chain after every kind of change, the stamps
// move for exactly what changed, and watches queue what moved and never outlive what they watch.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/instantiate.h"
#include "engine/core/transform_watch.h"
#include "engine/prelude.h"
#include "support/expect_near.h"
#include "support/headless_world.h"

using namespace engine;

namespace {

// The world values as the parent chain gives them, level by level, from the local values alone.
Vector3 ChainPoint(const Transform& t, Vector3 local) {
    // Scale first, then rotation, then translation; the result is a point in the parent's space
    // and goes up one level. With position 1, scale 2 and no turn, 3 becomes 1 + 2 * 3 = 7. Only
    // local values are read, so a stale kept pose can't hide in the expected value.
    const Vector3 inParent = t.localPosition() + t.localRotation() * Vector3::Scale(t.localScale(), local);
    return t.parent() != nullptr ? ChainPoint(*t.parent(), inParent) : inParent;
}
// Like ChainPoint without the translation: scale and rotation act on a vector, position doesn't.
Vector3 ChainVector(const Transform& t, Vector3 local) {
    const Vector3 inParent = t.localRotation() * Vector3::Scale(t.localScale(), local);
    return t.parent() != nullptr ? ChainVector(*t.parent(), inParent) : inParent;
}
// The local position is already a point in the parent's space, so the walk starts one level up;
// its own scale and rotation must not act on it.
Vector3 ChainPosition(const Transform& t) {
    return t.parent() != nullptr ? ChainPoint(*t.parent(), t.localPosition()) : t.localPosition();
}
// The parent's rotation stands on the left, so the local one is applied first.
Quaternion ChainRotation(const Transform& t) {
    return t.parent() != nullptr ? ChainRotation(*t.parent()) * t.localRotation() : t.localRotation();
}
// A plain product per axis that takes no account of rotations between the levels; lossyScale is
// held to the same rule.
Vector3 ChainScale(const Transform& t) {
    return t.parent() != nullptr ? Vector3::Scale(ChainScale(*t.parent()), t.localScale()) : t.localScale();
}

// A zero scale has no inverse, so the round trip holds only without one.
void ExpectMatchesChain(const Transform& t, const std::string& name, bool roundTrip = true) {
    // Three different, nonzero components with mixed signs, so a swapped axis or a lost sign
    // shows.
    const Vector3 probe{0.3f, -0.7f, 1.1f};
    ExpectNear(t.position(), ChainPosition(t), 1e-4f, name + " position");
    const Quaternion r = t.rotation();
    const Quaternion chain = ChainRotation(t);
    // Compared by the angle between them, not by components, since q and -q are the same rotation.
    EXPECT_NEAR(Quaternion::Angle(r, chain), 0.0f, 0.05f) << name << " rotation";
    ExpectNear(t.lossyScale(), ChainScale(t), 1e-5f, name + " lossyScale");
    ExpectNear(t.TransformPoint(probe), ChainPoint(t, probe), 1e-4f, name + " TransformPoint");
    ExpectNear(t.TransformVector(probe), ChainVector(t, probe), 1e-4f, name + " TransformVector");
    // A direction takes the rotation alone, so it is compared without scale, unlike
    // TransformVector above.
    ExpectNear(t.TransformDirection(probe), chain * probe, 1e-4f, name + " TransformDirection");
    ExpectNear(t.forward(), chain * Vector3::forward(), 1e-4f, name + " forward");
    if (roundTrip)
        ExpectNear(t.InverseTransformPoint(t.TransformPoint(probe)), probe, 1e-3f, name + " round trip");
}

// a (turned, unevenly scaled) -> b -> c, and a -> d; e is a second root.
struct Tree {
    // Plain pointers that don't own the objects. A test that destroys one must erase its name
    // here, or Stamps() and lookups would follow a dangling pointer.
    std::map<std::string, GameObject*> objects;

    Tree() {
        GameObject* a = Add("a", nullptr, {1, 2, 3}, {10, 20, 30}, {2, 1, 1.5f});
        GameObject* b = Add("b", a, {0, 1, 2}, {0, 45, 0}, {1, 2, 1});
        Add("c", b, {1, 0, 0}, {30, 0, 0}, {0.5f, 0.5f, 0.5f});
        Add("d", a, {-1, 0, 0}, {0, 0, 0}, {1, 1, 1});
        Add("e", nullptr, {10, 0, 0}, {0, 90, 0}, {3, 3, 3});
    }
    // The object is created under its parent first, so the values set afterwards are relative to
    // that parent.
    GameObject* Add(const std::string& name, GameObject* parent, Vector3 p, Vector3 euler, Vector3 s) {
        GameObject* g = GameObject::Create(name, parent);
        g->transform().SetLocalPosition(p);
        g->transform().SetLocalEulerAngles(euler);
        g->transform().SetLocalScale(s);
        objects[name] = g;
        return g;
    }
    // Uses at(), so a mistyped name throws instead of inserting a null pointer.
    Transform& operator[](const std::string& name) { return objects.at(name)->transform(); }
    // A snapshot by name, so objects can still be compared after a change has moved them to
    // another parent.
    std::map<std::string, std::uint32_t> Stamps() {
        std::map<std::string, std::uint32_t> out;
        for (auto& [name, g] : objects) out[name] = g->transform().worldStamp();
        return out;
    }
};

struct ChangeCase {
    const char* name;
    std::function<void(Tree&)> change;
    std::vector<std::string> changed;  // whose stamps must move; the others' must not
};

void PrintTo(const ChangeCase& c, std::ostream* os) {
    *os << c.name;
}

class TransformChange : public HeadlessWorld, public ::testing::WithParamInterface<ChangeCase> {};

// Checks two things for each change: the kept pose agrees with the parent chain, and the stamps
// moved for the listed objects and no others.
TEST_P(TransformChange, KeptPoseMatchesTheChainAndOnlyWhatChangedIsStamped) {
    const ChangeCase& c = GetParam();
    Tree tree;
    // Everything read first, so every kept pose is up to date before the change.
    for (auto& [name, g] : tree.objects) ExpectMatchesChain(g->transform(), name);
    const auto before = tree.Stamps();
    c.change(tree);
    // Taken before the poses are read again, so the reads in the loop below can't be what moved a
    // stamp.
    const auto after = tree.Stamps();
    for (auto& [name, g] : tree.objects) {
        ExpectMatchesChain(g->transform(), name);
        const bool expected = std::find(c.changed.begin(), c.changed.end(), name) != c.changed.end();
        // Works both ways: a missing stamp fails, and so does a needless one.
        EXPECT_EQ(after.at(name) != before.at(name), expected)
            << name << (expected ? " not stamped" : " stamped");
    }
}

// A change stamps the object and everything below it, never its parent. Reparenting b stamps b and
// c even when the world pose is kept, but neither a nor e. Activation and layer count as changes
// too. Setting what already holds stamps nothing: d is already the last child, and b already has
// layer 0.
const ChangeCase kChanges[] = {
    {"NothingButReads", [](Tree&) {}, {}},
    {"LocalPositionOfTheRoot", [](Tree& t) { t["a"].SetLocalPosition({4, 5, 6}); }, {"a", "b", "c", "d"}},
    {"LocalRotationInTheMiddle", [](Tree& t) { t["b"].SetLocalRotation(Quaternion::Euler(5, 60, 7)); },
     {"b", "c"}},
    {"LocalScaleOfTheRoot", [](Tree& t) { t["a"].SetLocalScale({1, 3, 0.5f}); }, {"a", "b", "c", "d"}},
    {"LocalEulerAnglesOfALeaf", [](Tree& t) { t["c"].SetLocalEulerAngles({0, 0, 80}); }, {"c"}},
    {"WorldPositionOfALeaf", [](Tree& t) { t["c"].SetPosition({-3, 4, 5}); }, {"c"}},
    {"WorldRotationInTheMiddle", [](Tree& t) { t["b"].SetRotation(Quaternion::Euler(15, 25, 35)); },
     {"b", "c"}},
    {"PositionAndRotation",
     [](Tree& t) { t["d"].SetPositionAndRotation({0, 9, 0}, Quaternion::Euler(0, 0, 45)); },
     {"d"}},
    {"ParentMovedTwiceBeforeAnyRead",
     [](Tree& t) {
         // The second call meets children that the first has already put out of date, with no read
         // in between; both changes must still show in the result.
         t["a"].SetLocalPosition({7, 0, 0});
         t["a"].SetLocalRotation(Quaternion::Euler(0, 120, 0));
     },
     {"a", "b", "c", "d"}},
    {"ReparentKeepingTheWorldPose", [](Tree& t) { t["b"].SetParent(&t["e"]); }, {"b", "c"}},
    {"ReparentKeepingTheLocalValues", [](Tree& t) { t["b"].SetParent(&t["e"], false); }, {"b", "c"}},
    {"ReparentToTheTop", [](Tree& t) { t["c"].SetParent(nullptr); }, {"c"}},
    {"DetachChildren", [](Tree& t) { t["a"].DetachChildren(); }, {"b", "c", "d"}},
    {"SiblingMove", [](Tree& t) { t["d"].SetAsFirstSibling(); }, {"d"}},
    {"SiblingIndexKept", [](Tree& t) { t["d"].SetAsLastSibling(); }, {}},
    {"TranslateInItsOwnAxes", [](Tree& t) { t["b"].Translate({1, 0, 0}); }, {"b", "c"}},
    {"TranslateInTheWorld", [](Tree& t) { t["b"].Translate({0, 1, 0}, Space::World); }, {"b", "c"}},
    {"RotateInItsOwnAxes", [](Tree& t) { t["c"].Rotate({0, 30, 0}); }, {"c"}},
    {"RotateInTheWorld", [](Tree& t) { t["b"].Rotate({0, 30, 0}, Space::World); }, {"b", "c"}},
    {"LookAt", [](Tree& t) { t["b"].LookAt(Vector3{5, 5, 5}); }, {"b", "c"}},
    {"LookAtATransform", [](Tree& t) { t["d"].LookAt(t["e"]); }, {"d"}},
    {"ActivationOfTheRoot", [](Tree& t) { t.objects["a"]->SetActive(false); }, {"a", "b", "c", "d"}},
    {"LayerInTheMiddle", [](Tree& t) { t.objects["b"]->set_layer(3); }, {"b", "c"}},
    {"SameLayerAgain", [](Tree& t) { t.objects["b"]->set_layer(0); }, {}},
};

// The case names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Changes, TransformChange, ::testing::ValuesIn(kChanges),
                         [](const auto& info) { return std::string(info.param.name); });

class TransformKept : public HeadlessWorld {};

TEST_F(TransformKept, InstantiatedCopiesFollowTheirNewParentAlone) {
    Tree tree;
    // Brings the originals' kept poses up to date, so a copy that took them over along with the
    // local values would show the wrong place under e.
    for (auto& [name, g] : tree.objects) ExpectMatchesChain(g->transform(), name);
    GameObject* copy = Instantiate(tree.objects["b"], &tree["e"]);
    ASSERT_NE(copy, nullptr);
    // The copy of c: b's one child is copied along with it.
    Transform& leaf = *copy->transform().GetChild(0);
    ExpectMatchesChain(copy->transform(), "copy");
    ExpectMatchesChain(leaf, "copy of c");
    // Tolerance 0, since local values are copied as they are and not computed again.
    ExpectNear(leaf.localPosition(), tree["c"].localPosition(), 0.0f, "copied local position");

    // Both stamps are taken after the reads above, so later differences come from the moves below.
    const std::uint32_t copyStamp = leaf.worldStamp();
    const auto before = tree.Stamps();
    tree["a"].SetLocalPosition({0, -5, 0});
    EXPECT_EQ(leaf.worldStamp(), copyStamp) << "the original's parent is not the copy's";
    tree["e"].SetLocalRotation(Quaternion::Euler(0, 10, 0));
    EXPECT_NE(leaf.worldStamp(), copyStamp);
    ExpectMatchesChain(leaf, "copy of c after its parent turned");
    // The original c did move with a, so the copy's unchanged stamp above isn't due to a move that
    // had no effect.
    EXPECT_NE(tree.Stamps().at("c"), before.at("c"));

    // The position given is a world position and replaces b's own local {0, 1, 2}; the child keeps
    // its local values below it.
    GameObject* placed = Instantiate(tree.objects["b"], Vector3{1, 1, 1}, Quaternion::Euler(0, 30, 0));
    ExpectNear(placed->transform().position(), {1, 1, 1}, 1e-5f, "placed copy");
    ExpectMatchesChain(*placed->transform().GetChild(0), "placed copy of c");
}

TEST_F(TransformKept, ZeroScaleStillFlattensTheAxis) {
    Tree tree;
    tree["a"].SetLocalScale({0, 1, 1});
    // c lies two levels below the zero scale, so the flattening has to carry through b. The round
    // trip is left out.
    ExpectMatchesChain(tree["c"], "c", false);
    // Dividing by the zero scale would give infinity or NaN; the inverse has to give 0 on that
    // axis.
    EXPECT_NEAR(tree["a"].InverseTransformPoint({5, 2, 3}).x, 0.0f, 1e-6f) << "a flattened axis reads 0";
}

// ---- watches ------------------------------------------------------------------------------------

struct Mirror : TransformWatch {
    std::string name;
};

class TransformWatching : public HeadlessWorld {
protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        trees = std::make_unique<Tree>();
    }
    // Empties the list and returns the names sorted, so tests don't depend on the queue's order.
    // The cast holds because only Mirrors are ever put on this list. A second call returns just
    // what was queued since the first.
    std::vector<std::string> Drained() {
        std::vector<std::string> out;
        list.Drain([&out](TransformWatch& w) { out.push_back(static_cast<Mirror&>(w).name); });
        std::sort(out.begin(), out.end());
        return out;
    }
    Mirror& WatchOf(const std::string& name) {
        // Each Mirror has its own allocation, so the returned reference, and the address handed to
        // Watch, stay valid when the vector grows.
        auto m = std::make_unique<Mirror>();
        m->name = name;
        m->Watch(tree()[name], list);
        mirrors.push_back(std::move(m));
        return *mirrors.back();
    }

    Tree& tree() { return *trees; }

    // Members are destroyed in reverse order, so the mirrors go before the list they are queued
    // in.
    TransformChangeList list;
    // Held by pointer because a plain member would create its objects in the fixture's
    // constructor, before SetUp has run.
    std::unique_ptr<Tree> trees;
    std::vector<std::unique_ptr<Mirror>> mirrors;
};

using Names = std::vector<std::string>;

TEST_F(TransformWatching, WhatMovedIsQueuedOnceUntilDrained) {
    WatchOf("b");
    WatchOf("d");
    WatchOf("e");
    EXPECT_EQ(Drained(), Names{}) << "watching is not a change";
    // b is reached three times, twice through its parent and once itself, and d twice; each is
    // queued once.
    tree()["a"].SetLocalPosition({0, 1, 0});
    tree()["a"].SetLocalPosition({0, 2, 0});
    tree()["b"].SetLocalRotation(Quaternion::Euler(0, 5, 0));
    EXPECT_EQ(Drained(), (Names{"b", "d"})) << "moved below a parent, each once";
    EXPECT_EQ(Drained(), Names{});
    // Changes travel down the tree only, and c has no watch of its own.
    tree()["c"].SetLocalPosition({3, 3, 3});
    EXPECT_EQ(Drained(), Names{}) << "a child moving leaves its parent be";
    tree()["e"].SetPosition({0, 0, 0});
    EXPECT_EQ(Drained(), Names{"e"});
    // Neither b nor d is touched directly; the change reaches them from their parent.
    tree().objects["a"]->SetActive(false);
    tree().objects["e"]->set_layer(5);
    EXPECT_EQ(Drained(), (Names{"b", "d", "e"})) << "activation and layer reach the watches";
}

TEST_F(TransformWatching, AWatchOnAStalePoseSeesTheNextMove) {
    GameObject* fresh = GameObject::Create("fresh", tree().objects["b"]);
    fresh->transform().SetLocalPosition({1, 1, 1});  // never read
    // Registered by name so that WatchOf can find it.
    tree().objects["fresh"] = fresh;
    WatchOf("fresh");
    // The position set before the watch began isn't reported.
    EXPECT_EQ(Drained(), Names{});
    // The pose of fresh was out of date already, so this move makes it no staler, yet the watch
    // still has to be queued.
    tree()["a"].SetLocalPosition({0, 0, 9});
    EXPECT_EQ(Drained(), Names{"fresh"});
}

TEST_F(TransformWatching, DrainedPosesAreUpToDateAndChangesMadeThenWaitForTheNextDrain) {
    WatchOf("c");
    tree()["a"].SetLocalPosition({2, 0, 0});
    int calls = 0;
    list.Drain([&](TransformWatch& w) {
        ++calls;
        // Reading inside the callback gives the pose after a's move, with no update needed first.
        ExpectMatchesChain(*w.watched(), "drained c");
        // Moves the object while its own watch is being handled. It is queued again for the next
        // drain and not handed out a second time in this one, which would never end.
        w.watched()->Translate({1, 0, 0});
    });
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Drained(), Names{"c"});
    EXPECT_EQ(Drained(), Names{});
}

TEST_F(TransformWatching, NothingDanglesWhenWatchTransformOrListGoes) {
    Mirror& c = WatchOf("c");
    Mirror& d = WatchOf("d");
    WatchOf("e");
    // Together these two moves queue all three watches: c and d through a, and e itself.
    tree()["a"].SetLocalPosition({1, 0, 0});
    tree()["e"].SetLocalPosition({1, 0, 0});
    // A queued watch whose object is destroyed, and a queued watch destroyed itself.
    Object::DestroyImmediate(tree().objects["b"]);
    // b took its child c with it, so both pointers are dead.
    tree().objects.erase("b");
    tree().objects.erase("c");
    // The Mirror itself lives on; it has only lost its transform.
    EXPECT_EQ(c.watched(), nullptr);
    // The reference d dangles from here on and must not be used again.
    std::erase_if(mirrors, [&d](const auto& m) { return m.get() == &d; });
    // Of the three queued watches only e is left: c lost its object, and d is gone.
    EXPECT_EQ(Drained(), Names{"e"});

    // A list that goes first leaves its watches unwatched.
    auto shortLived = std::make_unique<TransformChangeList>();
    Mirror late;
    late.Watch(tree()["e"], *shortLived);
    // Queues the watch, so the list is destroyed with an entry still in it.
    tree()["e"].SetLocalPosition({2, 0, 0});
    shortLived.reset();
    EXPECT_EQ(late.watched(), nullptr);
    tree()["e"].SetLocalPosition({3, 0, 0});  // ASan: nothing reaches the dead list

    // Watching another transform leaves the first.
    Mirror& e = *mirrors.back();
    // This Mirror was still watching e, so the two moves of e above have queued it in the
    // fixture's list. Turning to d has to drop that entry as well, or the next drain would not be
    // empty.
    e.Watch(tree()["d"], list);
    tree()["e"].SetLocalPosition({4, 0, 0});
    EXPECT_EQ(Drained(), Names{});
    tree()["d"].SetLocalPosition({4, 0, 0});
    // The Mirror keeps its name "e" though it now watches d, so this entry stands for the move of
    // d.
    EXPECT_EQ(Drained(), Names{"e"});
}

}  // namespace
