// The weapon HUD over the on-screen controls: every part is built and handed back, the choice panel
// starts hidden over everything with its slot buttons in order, the HUD sprites are drawn inside
// their rects at their own proportions, and on a real frame the crosshair sits white at the centre
// and the weapon icon changes with its sprite.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string_view>
#include <vector>

#include "content/controls_ui.h"
#include "content/ui_screens.h"
#include "content/weapon_hud.h"
#include "engine/core/time.h"
#include "engine/input/virtual_input.h"
#include "engine/prelude.h"
#include "engine/render/bitmap.h"
#include "engine/render/gl_renderer.h"
#include "engine/render/ui_draw_list.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_mesh_builder.h"
#include "shop_ui/game_item.h"
#include "shop_ui/ui_game.h"
#include "shop_ui/weapon_dialog_panel.h"
#include "support/headless_world.h"
#include "support/offscreen_display.h"
#include "weapons/choose_weapon_panel.h"
#include "weapons/ui_weapon_helper.h"
#include "weapons/weapon_manager.h"

namespace vc {
namespace {

// The game's HUD canvas with the controls and the status HUD under the weapon HUD.
class WeaponHudTest : public HeadlessWorld {
protected:
    void Build(bool withControls = true) {
        GameObject* root = GameObject::Create("Hud");
        canvas = ui_screens::CreateScreen(root, Color::clear())->gameObject();
        if (withControls) BuildControlPanels(canvas);
        hud = BuildWeaponHud(*canvas);
        Step(2);
    }

    void TearDown() override {
        if (EventSystem* events = EventSystem::current()) events->Reset();
        HeadlessWorld::TearDown();
    }

    GameObject* canvas = nullptr;
    WeaponHud hud;
};

TEST_F(WeaponHudTest, BuildsEveryPartWithTheCrosshairAtTheCentreAndThePanelHidden) {
    Build();
    ASSERT_TRUE(hud.crosshair && hud.crosshairStart && hud.ammoText && hud.weaponIcon && hud.weaponButton &&
                hud.choosePanel);
    EXPECT_EQ(hud.crosshair->sprite(), weapon_sprites::kCrosshair);
    EXPECT_EQ(hud.crosshair->color(), Color::white());
    EXPECT_FALSE(hud.crosshair->raycastTarget) << "the crosshair would take the aim area's touches";
    const Vector2 centre = Canvas::ScreenSize() * 0.5f;
    EXPECT_LT((hud.crosshair->GetComponent<RectTransform>()->screenRect().center() - centre).Magnitude(),
              0.5f);
    EXPECT_LT((hud.crosshairStart->screenRect().center() - centre).Magnitude(), 0.5f);
    EXPECT_NE(hud.weaponButton->GetComponent<Button>(), nullptr);
    EXPECT_EQ(hud.weaponIcon->sprite(), weapon_sprites::kFists);

    EXPECT_FALSE(hud.choosePanel->activeSelf());
    // The upgrade panel of the status HUD covers the weapon HUD as it covers the controls.
    const Transform* game = canvas->transform().Find("Game");
    ASSERT_NE(game, nullptr);
    const Transform* weapons = game->Find("Weapons");
    const Transform* status = game->Find("Main");
    ASSERT_TRUE(weapons != nullptr && status != nullptr);
    EXPECT_LT(game->Find("Controls")->GetSiblingIndex(), weapons->GetSiblingIndex());
    EXPECT_LT(weapons->GetSiblingIndex(), status->GetSiblingIndex());
    // The hand's weapon hides with the on-foot controls, so vehicle controls can take its corner.
    const Transform* onFoot = game->Find("Controls/Character");
    ASSERT_NE(onFoot, nullptr);
    for (const GameObject* part :
         {hud.ammoText->gameObject(), hud.weaponIcon->gameObject(), hud.weaponButton.get()}) {
        EXPECT_TRUE(part->transform().IsChildOf(*onFoot)) << part->name();
    }
}

TEST_F(WeaponHudTest, ChoicePanelHoldsOneSlotButtonPerIndexInOrderAndTheButtonsCarryThePanel) {
    Build();
    const std::vector<UIWeaponHelper*> slots = hud.choosePanel->GetComponentsInChildren<UIWeaponHelper>(true);
    ASSERT_EQ(slots.size(), 7u);
    for (int i = 0; i < 7; ++i) {
        const UIWeaponHelper& slot = *slots[static_cast<std::size_t>(i)];
        SCOPED_TRACE(slot.gameObject()->name());
        EXPECT_EQ(slot.RelatedSlotIndex, i);
        EXPECT_EQ(slot.Button, slot.GetComponent<Button>());
        ASSERT_TRUE(slot.ButtonIcon && slot.WaterMark);
        EXPECT_TRUE(slot.ButtonIcon->transform().IsChildOf(slot.transform()));
        EXPECT_TRUE(slot.WaterMark->transform().IsChildOf(slot.transform()));
        EXPECT_NE(slot.ButtonIcon->GetComponent<HudSpriteImage>(), nullptr) << "the icon cannot draw weapons";
        EXPECT_EQ(slot.EmptySlotIcon, weapon_sprites::kEmptySlot);
        // Left to right on the screen in slot order.
        if (i > 0) {
            EXPECT_LT(
                slots[static_cast<std::size_t>(i) - 1]->GetComponent<RectTransform>()->screenRect().xMax(),
                slot.GetComponent<RectTransform>()->screenRect().xMin());
        }
    }
    EXPECT_NE(hud.weaponButton->GetComponent<ChooseWeaponPanel>(), nullptr);
    EXPECT_NE(hud.choosePanel->transform().Find("Box/Close"), nullptr);
}

// Wired as the game scene wires it: the weapon manager holds the panel the buttons open and close.
TEST_F(WeaponHudTest, WeaponButtonOpensThePanelAndPausesAndItsCloseButtonResumes) {
    GameObject::Create("UIGame")->AddComponent<UIGame>();
    auto* manager = GameObject::Create("WeaponManager")->AddComponent<WeaponManager>();
    Build();
    manager->chooseWeaponPanel = hud.choosePanel;

    ASSERT_TRUE(hud.weaponButton->GetComponent<Button>()->Click());
    EXPECT_TRUE(hud.choosePanel->activeInHierarchy());
    EXPECT_EQ(Time::timeScale(), 0.0f);
    // The controls under the dimmed screen take no press.
    const Transform* aim = canvas->transform().Find("Game/Controls/Character/OnGroundControls/Aim");
    ASSERT_NE(aim, nullptr);
    const Vector2 at = aim->gameObject()->GetComponent<RectTransform>()->screenRect().center();
    EventSystem::InjectPointer(0, PointerPhase::Down, at);
    EXPECT_FALSE(VirtualInput::GetButton("Fire"));
    EventSystem::InjectPointer(0, PointerPhase::Up, at);
    Transform* close = hud.choosePanel->transform().Find("Box/Close");
    ASSERT_NE(close, nullptr);
    ASSERT_TRUE(close->gameObject()->GetComponent<Button>()->Click());
    EXPECT_FALSE(hud.choosePanel->activeSelf());
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

// A locked slot asks "Buy slot?" on the HUD's own dialog, over the choice panel; No closes it and
// runs nothing.
TEST_F(WeaponHudTest, ALockedSlotsQuestionOpensOnTheHudsDialogAndNoClosesIt) {
    Build();
    WeaponDialogPanel* dialog = WeaponDialogPanel::Instance();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->Content && dialog->QuestionText && dialog->YesButton && dialog->NoButton);
    EXPECT_FALSE(dialog->IsOpen());
    EXPECT_GT(dialog->GetComponent<Canvas>()->sortingOrder(),
              hud.choosePanel->GetComponent<Canvas>()->sortingOrder());

    auto* unlock = GameObject::Create("SlotUnlock")->AddComponent<GameItem>();
    unlock->ID = 77;
    unlock->ShopVariables.gemPrice = 5;
    WeaponSlot slot;
    slot.BuyToUnlock = unlock;
    bool ran = false;
    WeaponDialogPanel::BuyWeaponSlot(slot, [&ran] { ran = true; });
    EXPECT_TRUE(dialog->IsOpen());
    EXPECT_EQ(dialog->QuestionText->text(), "Buy slot?");
    ASSERT_TRUE(dialog->NoButton->Click());
    EXPECT_FALSE(dialog->IsOpen());
    EXPECT_FALSE(ran);
}

// Firing on screen: the left mouse held on the aim area holds "Aim" and "Fire" as a finger does; the
// crosshair over the middle of the screen takes no press.
TEST_F(WeaponHudTest, MouseHeldOnTheAimAreaHoldsAimAndFire) {
    Build();
    const Transform* aim = canvas->transform().Find("Game/Controls/Character/OnGroundControls/Aim");
    ASSERT_NE(aim, nullptr);
    const Vector2 at = aim->gameObject()->GetComponent<RectTransform>()->screenRect().center();
    EventSystem::InjectPointer(EventSystem::kMousePointerId, PointerPhase::Down, at);
    EXPECT_TRUE(VirtualInput::GetButton("Fire"));
    EXPECT_TRUE(VirtualInput::GetButton("Aim"));
    Step(3);
    EXPECT_TRUE(VirtualInput::GetButton("Fire")) << "let go while held";
    EventSystem::InjectPointer(EventSystem::kMousePointerId, PointerPhase::Up, at);
    EXPECT_FALSE(VirtualInput::GetButton("Fire"));
    EXPECT_FALSE(VirtualInput::GetButton("Aim"));

    const Vector2 centre = Canvas::ScreenSize() * 0.5f;
    EventSystem::InjectPointer(EventSystem::kMousePointerId, PointerPhase::Down, centre);
    EXPECT_FALSE(EventSystem::current()->IsPointerOverGameObject()) << "the crosshair takes presses";
    EventSystem::InjectPointer(EventSystem::kMousePointerId, PointerPhase::Up, centre);
}

struct SpriteCase {
    std::string_view sprite;
    float aspect;  // width over height of the drawn picture
};

void PrintTo(const SpriteCase& c, std::ostream* os) {
    *os << c.sprite;
}

class HudSprite : public HeadlessWorld, public ::testing::WithParamInterface<SpriteCase> {};

// In a square rect wide pictures keep their height; nothing leaves the rect.
TEST_P(HudSprite, DrawsInsideItsRectAtItsOwnProportions) {
    UiDrawList list;
    UiMeshBuilder mesh(list);
    const UiFrame frame{UiMatrix{}, Rect(-100.0f, -100.0f, 200.0f, 200.0f)};
    GameObject* go = GameObject::Create("Icon");
    go->AddComponent<RectTransform>();
    auto* image = go->AddComponent<HudSpriteImage>();
    image->SetSprite(GetParam().sprite);
    EXPECT_EQ(HudSpriteImage::Draws(GetParam().sprite), GetParam().aspect > 0.0f);
    image->Populate(mesh, frame, Color::white());
    ASSERT_FALSE(list.vertices.empty());

    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    bool white = false;
    for (const UiVertex& v : list.vertices) {
        x0 = std::min(x0, v.x), y0 = std::min(y0, v.y), x1 = std::max(x1, v.x), y1 = std::max(y1, v.y);
        const Color32 c = UnpackRgba(v.rgba);
        white = white || (c.r == 255 && c.g == 255 && c.b == 255);
    }
    constexpr float kEdge = 1.5f;  // the soft edge reaches a pixel out
    EXPECT_TRUE(x0 >= -100.0f - kEdge && x1 <= 100.0f + kEdge && y0 >= -100.0f - kEdge &&
                y1 <= 100.0f + kEdge)
        << "drawn over (" << x0 << ", " << y0 << ")-(" << x1 << ", " << y1 << ")";
    EXPECT_TRUE(white) << "the image's colour is not drawn";
    if (GetParam().aspect > 1.0f) {
        EXPECT_LT(y1 - y0, 200.0f / GetParam().aspect + 2.0f * kEdge);
        EXPECT_NEAR((y0 + y1) * 0.5f, 0.0f, 25.0f) << "not centred";
    } else if (GetParam().aspect == 0.0f) {
        // Any other name is the plain image filling its rect.
        EXPECT_NEAR(x1 - x0, 200.0f, 2.0f * kEdge);
        EXPECT_NEAR(y1 - y0, 200.0f, 2.0f * kEdge);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sprites, HudSprite,
    ::testing::Values(SpriteCase{weapon_sprites::kCrosshair, 1.0f}, SpriteCase{weapon_sprites::kFists, 2.0f},
                      SpriteCase{weapon_sprites::kGlock, 2.0f}, SpriteCase{weapon_sprites::kAk74, 2.0f},
                      SpriteCase{weapon_sprites::kShotgun, 2.0f},
                      SpriteCase{weapon_sprites::kEmptySlot, 1.0f},
                      SpriteCase{weapon_sprites::kLockedSlot, 1.0f}, SpriteCase{vehicle_sprites::kCar, 2.0f},
                      SpriteCase{vehicle_sprites::kMotorbike, 2.0f},
                      SpriteCase{vehicle_sprites::kBicycle, 2.0f}, SpriteCase{vehicle_sprites::kTank, 2.0f},
                      SpriteCase{vehicle_sprites::kCopter, 2.0f}, SpriteCase{vehicle_sprites::kMech, 1.0f},
                      SpriteCase{vehicle_sprites::kBoat, 2.0f}, SpriteCase{"Unknown", 0.0f}),
    [](const ::testing::TestParamInfo<SpriteCase>& info) { return std::string(info.param.sprite); });

// The HUD drawn on the off-screen display, over a black screen.
class WeaponHudFrame : public WeaponHudTest {
protected:
    static constexpr int kWidth = 1280;
    static constexpr int kHeight = 720;

    void SetUp() override {
        WeaponHudTest::SetUp();
        OffscreenDisplay& display = SharedOffscreenDisplay(kWidth, kHeight);
        if (!display.renderer) GTEST_SKIP() << "no GL context can be made here";
        ASSERT_EQ(display.window->width(), kWidth);
        renderer = display.renderer.get();
        Renderer::SetCurrent(renderer);
    }
    void TearDown() override {
        Renderer::SetCurrent(nullptr);
        WeaponHudTest::TearDown();
    }
    Bitmap Draw() {
        Step(1);
        renderer->RenderFrame(nullptr, 0.0f);
        Bitmap frame;
        EXPECT_TRUE(renderer->GrabFrame(1, frame));
        return frame;
    }
    // A pixel by screen position (bottom-left origin, as the UI lays out).
    static Color32 At(const Bitmap& frame, Vector2 p) {
        return frame.GetPixel(static_cast<int>(p.x), frame.height() - 1 - static_cast<int>(p.y));
    }
    static bool IsWhite(Color32 c) { return c.r > 220 && c.g > 220 && c.b > 220; }

    GlRenderer* renderer = nullptr;
};

TEST_F(WeaponHudFrame, CrosshairIsDrawnWhiteAtTheCentreWithClearCorners) {
    Build();
    const Bitmap frame = Draw();
    const Rect cross = hud.crosshair->GetComponent<RectTransform>()->screenRect();
    const Vector2 c{kWidth * 0.5f, kHeight * 0.5f};
    EXPECT_TRUE(IsWhite(At(frame, c))) << "no dot at the centre";
    const float arm = cross.width * 0.38f;
    for (const Vector2 d :
         {Vector2{arm, 0.0f}, Vector2{-arm, 0.0f}, Vector2{0.0f, arm}, Vector2{0.0f, -arm}}) {
        EXPECT_TRUE(IsWhite(At(frame, c + d))) << "no arm at " << d.x << ", " << d.y;
    }
    // Between the arms the street shows through.
    const Vector2 corner{arm, arm};
    EXPECT_FALSE(IsWhite(At(frame, c + corner)));
}

// Widgets the scene makes after the weapon HUD are still covered by the open panel.
TEST_F(WeaponHudFrame, OpenPanelDimsWidgetsMadeAfterIt) {
    Build(false);
    UiFactory::CreatePanel("Late", canvas, {0.0f, 0.0f}, {20.0f, 20.0f}, {120.0f, 120.0f}, Color::white());
    const Vector2 late{60.0f * Canvas::ScreenSize().y / 1080.0f, 60.0f * Canvas::ScreenSize().y / 1080.0f};
    EXPECT_TRUE(IsWhite(At(Draw(), late)));
    hud.choosePanel->SetActive(true);
    EXPECT_FALSE(IsWhite(At(Draw(), late))) << "drawn over the open panel";
}

// Alone on its canvas, where nothing else moves that would redraw it anyway.
TEST_F(WeaponHudFrame, WeaponIconIsRedrawnWhenItsSpriteChanges) {
    Build(false);
    const Rect icon = hud.weaponIcon->GetComponent<RectTransform>()->screenRect();
    auto whiteIn = [&](const Bitmap& frame) {
        int count = 0;
        for (int y = static_cast<int>(icon.yMin()); y < static_cast<int>(icon.yMax()); ++y) {
            for (int x = static_cast<int>(icon.xMin()); x < static_cast<int>(icon.xMax()); ++x) {
                count += IsWhite(At(frame, {static_cast<float>(x), static_cast<float>(y)})) ? 1 : 0;
            }
        }
        return count;
    };
    Draw();
    const int fists = whiteIn(Draw());
    EXPECT_GT(fists, 0);
    hud.weaponIcon->SetSprite(weapon_sprites::kAk74);
    const int rifle = whiteIn(Draw());
    EXPECT_GT(rifle, 0);
    EXPECT_NE(rifle, fists) << "the icon still shows the fists";
}

}  // namespace
}  // namespace vc
