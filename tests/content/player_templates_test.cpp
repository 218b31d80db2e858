// The two characters the player can be, the hero in the scene and the second one's template: each
// carries every part a switch and a walk to a vehicle need, its own ragdoll, and they differ in
// build. With the developer keys, P switches to the second one and back.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "camera/camera_manager.h"
#include "characters/locomotion/animation_controller.h"
#include "characters/player/player.h"
#include "characters/player_initializer.h"
#include "characters/player_interactions_manager.h"
#include "characters/player_manager.h"
#include "characters/player_setuper_helper.h"
#include "characters/ragdolls/ragdoll_status.h"
#include "characters/ragdolls/ragdoll_wake_uper.h"
#include "characters/super_kick.h"
#include "content/camera_rig.h"
#include "content/dev_player_switch.h"
#include "content/physics_layers.h"
#include "content/player_builder.h"
#include "engine/input/input_devices.h"
#include "engine/input/input_event_sink.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/render/mesh_renderer.h"
#include "shop_ui/game_item_player_changer.h"
#include "shop_ui/stuff_helper.h"
#include "support/headless_world.h"
#include "weapons/weapon_controller.h"

namespace vc {
namespace {

class PlayerTemplates : public HeadlessWorld {
protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        RegisterPhysicsLayers();
        GameObject* ground = GameObject::Create("Ground");
        // The box is 1 m thick and centred at -0.5, so its top lies at y = 0, where the hero is
        // placed.
        ground->transform().SetPosition({0.0f, -0.5f, 0.0f});
        ground->AddComponent<BoxCollider>()->SetSize({100.0f, 1.0f, 100.0f});
        GameObject::Create("PlayerInteractionsManager")->AddComponent<PlayerInteractionsManager>();
        players = GameObject::Create("PlayerManager")->AddComponent<PlayerManager>();
        // The hero is a live character in the scene, while the second one is built as a template
        // that a switch copies.
        hero = BuildPlayer({.position = Vector3::zero(), .yaw = 0.0f})->gameObject();
        BuildCameraRig({.target = &hero->transform()});
        second = BuildSecondCharacterTemplate();
        Step(5);
    }
    void TearDown() override {
        // The developer keys are a static setting that outlives the scene, so a test that turns
        // them on would change the tests after it.
        engine::InputDevices::SetDeveloperKeys(false);
        HeadlessWorld::TearDown();
    }

    PlayerManager* players = nullptr;
    GameObject* hero = nullptr;
    GameObject* second = nullptr;
};

// Climbs the parents from the part. The root counts as under itself, and a null part gives false.
bool Under(const GameObject* part, const GameObject& root) {
    for (const Transform* t = part != nullptr ? &part->transform() : nullptr; t != nullptr; t = t->parent())
        if (t == &root.transform()) return true;
    return false;
}

TEST_F(PlayerTemplates, BothCharactersCarryEveryPart) {
    struct Case {
        const char* name;
        GameObject* root;
    };
    for (const Case& c : {Case{"hero", hero}, Case{"second", second}}) {
        SCOPED_TRACE(c.name);
        GameObject& root = *c.root;
        EXPECT_TRUE(root.CompareTag("Player"));
        auto* agent = root.GetComponent<NavMeshAgent>();
        ASSERT_NE(agent, nullptr);
        // The agent's size is the same for both characters, although their bodies differ in size.
        EXPECT_FLOAT_EQ(agent->radius, 0.4f);
        EXPECT_FLOAT_EQ(agent->height, 2.0f);
        // The agent must be present but switched off while the character is merely standing there.
        EXPECT_FALSE(agent->enabled());
        EXPECT_NE(root.GetComponent<StuffHelper>(), nullptr);
        EXPECT_NE(root.GetComponent<SuperKick>(), nullptr);
        EXPECT_NE(root.GetComponent<PlayerInitializer>(), nullptr);

        const auto* record = root.GetComponent<PlayerSetuperHelper>();
        ASSERT_NE(record, nullptr);
        // The record's links must name the components on this same object; a link to the other
        // character's parts would fail here.
        EXPECT_EQ(record->PlayerScript.get(), root.GetComponent<Player>());
        EXPECT_EQ(record->WeaponController.get(), root.GetComponent<WeaponController>());
        EXPECT_EQ(record->AnimationController.get(), root.GetComponent<AnimationController>());
        EXPECT_EQ(record->Initializer.get(), root.GetComponent<PlayerInitializer>());
        EXPECT_EQ(record->CollisionConfigName, "Default");
        EXPECT_TRUE(record->TransformationControlsPanels.empty());

        GameObject* ragdoll = record->Ragdoll.get();
        // Needed before the next check, which a missing ragdoll would pass, because Under returns
        // false for null.
        ASSERT_NE(ragdoll, nullptr);
        EXPECT_FALSE(Under(ragdoll, root)) << "the ragdoll lives outside the character";
        EXPECT_NE(ragdoll->GetComponentInChildren<RagdollStatus>(true), nullptr);
        EXPECT_NE(ragdoll->GetComponentInChildren<RagdollWakeUper>(true), nullptr);
        EXPECT_NE(ragdoll->GetComponent<StuffHelper>(), nullptr);
    }
    // Each character needs a ragdoll of its own, not one shared between them.
    EXPECT_NE(hero->GetComponent<PlayerSetuperHelper>()->Ragdoll,
              second->GetComponent<PlayerSetuperHelper>()->Ragdoll);
}

TEST_F(PlayerTemplates, TheSecondCharacterIsBiggerAndDressedOtherwise) {
    const auto* heroBody = hero->GetComponent<CapsuleCollider>();
    const auto* secondBody = second->GetComponent<CapsuleCollider>();
    // Capsule height, capsule radius and model scale must all follow the one factor, or the
    // collider would no longer fit the visible body.
    EXPECT_FLOAT_EQ(secondBody->height(), heroBody->height() * kSecondCharacterSize);
    EXPECT_FLOAT_EQ(secondBody->radius(), heroBody->radius() * kSecondCharacterSize);
    // True when at least one renderer under the root has exactly this colour.
    const auto wears = [](const GameObject& root, Color color) {
        for (const MeshRenderer* r : root.GetComponentsInChildren<MeshRenderer>(true))
            if (r->color == color) return true;
        return false;
    };
    const Color heroTop = humanoid::HeroLook().top;
    // The hero has to wear the colour for the next check to mean anything: a colour nobody wears
    // would pass it too.
    EXPECT_TRUE(wears(*hero->GetComponent<Player>()->rootModel, heroTop));
    EXPECT_FALSE(wears(*second->GetComponent<Player>()->rootModel, heroTop));
    EXPECT_FLOAT_EQ(second->GetComponent<Player>()->rootModel->transform().localScale().y,
                    kSecondCharacterSize);
}

// Feeds a key event through the input sink, the same entry for press and release; the tests step a
// frame afterwards so that it takes effect.
void Key(engine::KeyCode key, bool down) {
    engine::InputEvent e;
    e.type = down ? engine::InputEvent::Type::KeyDown : engine::InputEvent::Type::KeyUp;
    e.key = key;
    engine::InputEventSink::Feed(e);
}

TEST_F(PlayerTemplates, PWithTheDeveloperKeysSwitchesToTheSecondCharacterAndBack) {
    DevPlayerSwitch* toggle = BuildDevPlayerSwitch(nullptr, second);
    // Press and release each get a frame of their own, so that the next call is a new key press
    // and not a key still held down.
    const auto press = [this] {
        Key(engine::KeyCode::P, true);
        Step(1);
        Key(engine::KeyCode::P, false);
        Step(1);
    };
    // Tried with the keys off first, to show that the switch depends on them and not on P alone.
    press();
    EXPECT_TRUE(players->IsOriginalPlayer()) << "the developer keys are off";

    engine::InputDevices::SetDeveloperKeys(true);
    press();
    ASSERT_FALSE(players->IsOriginalPlayer());
    EXPECT_TRUE(toggle->Changer->IsActive());
    // The player becomes a copy of the template, hence the suffix; the template itself stays
    // unused for later switches.
    EXPECT_EQ(players->CurrentPlayerInstance()->name(), std::string(kSecondCharacterName) + "(Clone)");
    // The hero is only deactivated, which is what allows the same object to return below.
    EXPECT_FALSE(hero->activeSelf());

    press();
    EXPECT_TRUE(players->IsOriginalPlayer());
    EXPECT_FALSE(toggle->Changer->IsActive());
    EXPECT_TRUE(hero->activeSelf());
}

TEST_F(PlayerTemplates, OneCharacterChangeIsActiveAtATime) {
    // A separate template, so that the two changers do not share one.
    GameObject* third = BuildSecondCharacterTemplate();
    auto* first = GameObject::Create("ChangerA")->AddComponent<GameItemPlayerChanger>();
    auto* other = GameObject::Create("ChangerB")->AddComponent<GameItemPlayerChanger>();
    first->CharacterTemplate = second;
    other->CharacterTemplate = third;
    first->Activate();
    Step(1);
    // Held as a Ref, not a plain pointer, so that it can be tested after the clone is gone.
    Ref<GameObject> firstClone = players->CurrentPlayerInstance();
    // Activated with no Deactivate on the first: taking over must end the earlier change by
    // itself.
    other->Activate();
    Step(1);
    EXPECT_FALSE(first->IsActive());
    EXPECT_TRUE(other->IsActive());
    // The replaced clone is destroyed, unlike the hero, who is kept for the way back.
    EXPECT_FALSE(firstClone);
    EXPECT_FALSE(players->IsOriginalPlayer());
    // Ending the last change returns to the original player, not to the first changer's character.
    other->Deactivate();
    Step(1);
    EXPECT_TRUE(players->IsOriginalPlayer());
}

}  // namespace
}  // namespace vc
