// The scene singletons' one shape: which instance is kept, that a destroyed one reads as none even
// when nothing forgot it, the scene search, and the one "not initialized" error.
#include <gtest/gtest.h>

#include <string>

#include "engine/prelude.h"
#include "framework/scene_instance.h"
#include "support/headless_world.h"

namespace vc {
namespace {

// Keeps itself in `slot` on waking and never forgets itself: a destroyed one must still read as none.
class Forgetful : public GameBehaviour {
public:
    static inline SceneInstance<Forgetful> slot;
    static inline bool keepFirst = true;

protected:
    void Awake() override {
        if (keepFirst)
            slot.KeepFirst(this);
        else
            slot.Keep(this);
    }
};

class SceneInstanceTest : public HeadlessWorld {
protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        Forgetful::slot = {};
    }
    static Forgetful* Make(const char* name, bool active = true) {
        GameObject* host = GameObject::Create(name);
        host->SetActive(active);
        return host->AddComponent<Forgetful>();
    }
};

TEST_F(SceneInstanceTest, FirstOrNewestIsKeptAndADestroyedOneReadsAsNone) {
    struct Case {
        const char* name;
        bool keepFirst;
        int kept;  // which of the two made
    };
    for (const Case c : {Case{"first", true, 0}, Case{"newest", false, 1}}) {
        SCOPED_TRACE(c.name);
        Forgetful::slot = {};
        Forgetful::keepFirst = c.keepFirst;
        Forgetful* made[2] = {Make("A"), Make("B")};
        ASSERT_EQ(Forgetful::slot.get(), made[c.kept]);
        Object::DestroyImmediate(made[c.kept]->gameObject());
        EXPECT_EQ(Forgetful::slot.get(), nullptr);
        EXPECT_TRUE(Forgetful::slot == nullptr);
        Object::DestroyImmediate(made[1 - c.kept]->gameObject());
    }
    Forgetful::keepFirst = true;
}

TEST_F(SceneInstanceTest, LookupFindsKeepsAndIncludesInactiveOnlyWhenAsked) {
    Forgetful* asleep = Make("Asleep", false);
    EXPECT_EQ(Forgetful::slot.get(), nullptr) << "an object that never woke claims nothing";
    EXPECT_EQ(Forgetful::slot.GetOrFind(), nullptr);
    EXPECT_EQ(Forgetful::slot.GetOrFind(true), asleep);
    EXPECT_EQ(Forgetful::slot.get(), asleep) << "what the search finds is kept";
    // Destroyed before it ever woke, so no OnDestroy ran: the slot still reads as none.
    Object::DestroyImmediate(asleep->gameObject());
    EXPECT_EQ(Forgetful::slot.get(), nullptr);
}

TEST_F(SceneInstanceTest, AMissingInstanceIsTheOneErrorNamingTheClass) {
    try {
        SceneInstance<Forgetful>::Require(Forgetful::slot, "Forgetful");
        FAIL() << "no error";
    } catch (const NotInitializedError& e) {
        EXPECT_STREQ(e.what(), "Forgetful is not initialized");
    }
    Forgetful* one = Make("One");
    EXPECT_EQ(SceneInstance<Forgetful>::Require(Forgetful::slot, "Forgetful"), one);
    Forgetful::slot.Forget(one);
    EXPECT_EQ(Forgetful::slot.get(), nullptr);
}

}  // namespace
}  // namespace vc
