// The game scene run headless, as `--headless` and the tests run it: its HUD costs no UI system and
// no glyph atlas, and the on-screen controls still answer fingers.
#include <gtest/gtest.h>

#include "content/scene_registry.h"
#include "engine/core/scene_manager.h"
#include "engine/prelude.h"
#include "engine/ui/event_system.h"
#include "engine/ui/font.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "framework/controls/controls.h"
#include "support/headless_world.h"

namespace vc {
namespace {

class HudHeadless : public HeadlessWorld {
protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        // The process may have drawn text in an earlier test; run alone (as CTest does) it has not.
        atlasBakedBefore = Font::atlasBaked();
        RegisterScenes();
        SceneManager::LoadScene("Game");
        Step(3);
    }
    void TearDown() override {
        EventSystem::current()->Reset();
        HeadlessWorld::TearDown();
    }
    static Vector2 CentreOf(const char* path) {
        GameObject* g = GameObject::Find(path);
        EXPECT_NE(g, nullptr) << path;
        return g != nullptr ? g->GetComponent<RectTransform>()->screenRect().center() : Vector2{};
    }

    bool atlasBakedBefore = false;
};

TEST_F(HudHeadless, OnScreenControlsAnswerFingersWithoutTheUiSystemOrTheAtlas) {
    const Vector2 stick = CentreOf("Game/Canvas/Game/Controls/Character/OnGroundControls/MoveJoystick");
    EventSystem::InjectPointer(0, PointerPhase::Down, stick);
    EventSystem::InjectPointer(0, PointerPhase::Move, stick + Vector2(80.0f, 0.0f));
    EXPECT_GT(Controls::GetAxis("Horizontal"), 0.1f);
    EventSystem::InjectPointer(0, PointerPhase::Up, stick + Vector2(80.0f, 0.0f));
    EXPECT_EQ(Controls::GetAxis("Horizontal"), 0.0f);

    const Vector2 jump = CentreOf("Game/Canvas/Game/Controls/Character/OnGroundControls/Jump");
    EventSystem::InjectPointer(1, PointerPhase::Down, jump);
    EXPECT_TRUE(Controls::GetButtonDown("Jump"));
    EventSystem::InjectPointer(1, PointerPhase::Up, jump);
    Step(30);

    EXPECT_FALSE(UiSystem::installed());
    EXPECT_EQ(UiSystem::drawList().commands.size(), 0u);
    if (!atlasBakedBefore) {
        EXPECT_FALSE(Font::atlasBaked()) << "the headless game baked the glyph atlas";
    }
}

}  // namespace
}  // namespace vc
