// The menu's and the game's main widgets at three window shapes, drawn on the off-screen display:
// each lies on the screen, none covers another, and the look pad keeps clear of the hero in the
// middle of the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "content/scene_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/prelude.h"
#include "engine/render/bitmap.h"
#include "engine/render/camera.h"
#include "engine/render/gl_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/storage/player_prefs.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "support/headless_world.h"
#include "support/offscreen_display.h"

namespace vc {
namespace {

struct WindowShape {
    const char* name;
    int width;
    int height;
};

void PrintTo(const WindowShape& shape, std::ostream* os) {
    *os << shape.name;
}

// A widget's area in screen pixels (bottom-left origin).
struct Widget {
    std::string name;
    Rect rect;
};

void ExpectOnScreenAndApart(const std::vector<Widget>& widgets, int width, int height) {
    // Edges are compared with half a pixel to spare: rounding is no overlap.
    constexpr float kSlack = 0.5f;
    for (const Widget& w : widgets) {
        EXPECT_TRUE(w.rect.xMin() >= -kSlack && w.rect.yMin() >= -kSlack && w.rect.xMax() <= width + kSlack &&
                    w.rect.yMax() <= height + kSlack)
            << w.name << " reaches off the screen";
    }
    for (std::size_t i = 0; i < widgets.size(); ++i) {
        for (std::size_t j = i + 1; j < widgets.size(); ++j) {
            const Rect a = widgets[i].rect;
            const Rect b = widgets[j].rect;
            const bool apart = a.xMax() <= b.xMin() + kSlack || b.xMax() <= a.xMin() + kSlack ||
                               a.yMax() <= b.yMin() + kSlack || b.yMax() <= a.yMin() + kSlack;
            EXPECT_TRUE(apart) << widgets[i].name << " and " << widgets[j].name << " overlap";
        }
    }
}

class LayoutAtShape : public HeadlessWorld, public ::testing::WithParamInterface<WindowShape> {
protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        OffscreenDisplay& display = SharedOffscreenDisplay(GetParam().width, GetParam().height);
        if (!display.renderer) GTEST_SKIP() << "no GL context can be made here";
        window_ = display.window.get();
        keptWidth_ = window_->width();
        keptHeight_ = window_->height();
        window_->SetSize(GetParam().width, GetParam().height);
        renderer = display.renderer.get();
        Renderer::SetCurrent(renderer);
        RegisterScenes();
    }
    void TearDown() override {
        Renderer::SetCurrent(nullptr);
        if (window_ != nullptr) window_->SetSize(keptWidth_, keptHeight_);
        HeadlessWorld::TearDown();
    }

    void Load(const char* scene) {
        SceneManager::LoadScene(scene);
        Step(2);
    }
    // The frame as the player sees it, at the window's size.
    Bitmap Draw(const Camera* camera) {
        renderer->RenderFrame(camera, 0.0f);
        Bitmap frame;
        EXPECT_TRUE(renderer->GrabFrame(1, frame));
        EXPECT_EQ(frame.width(), GetParam().width);
        EXPECT_EQ(frame.height(), GetParam().height);
        return frame;
    }
    static Widget Shown(const std::string& path, const char* name) {
        GameObject* go = GameObject::Find(path);
        if (go == nullptr || !go->activeInHierarchy()) {
            ADD_FAILURE() << name << " (" << path << ") is not shown";
            return {name, {}};
        }
        return {name, go->GetComponent<RectTransform>()->screenRect()};
    }
    // Where a widget shows once the game shows it (the ammunition counter waits for a gun, the
    // transformation button for a robot): a hidden one is found under its shown parent.
    static Widget Placed(const std::string& path, const char* name) {
        const std::size_t cut = path.rfind('/');
        GameObject* parent = GameObject::Find(path.substr(0, cut));
        Transform* t = parent != nullptr ? parent->transform().Find(path.substr(cut + 1)) : nullptr;
        if (t == nullptr) {
            ADD_FAILURE() << name << " (" << path << ") is missing";
            return {name, {}};
        }
        return {name, t->gameObject()->GetComponent<RectTransform>()->screenRect()};
    }
    // The hero's body as the main camera projects it.
    static Widget Hero() {
        GameObject* hero = GameObject::Find("Game/Player");
        const Camera* camera = Camera::main();
        if (hero == nullptr || camera == nullptr) {
            ADD_FAILURE() << "no hero or no camera";
            return {"hero", {}};
        }
        Vector2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
        for (const MeshRenderer* body : hero->GetComponentsInChildren<MeshRenderer>()) {
            const Bounds b = body->bounds();
            for (int corner = 0; corner < 8; ++corner) {
                const Vector3 p{(corner & 1) ? b.max().x : b.min().x, (corner & 2) ? b.max().y : b.min().y,
                                (corner & 4) ? b.max().z : b.min().z};
                const Vector3 s = camera->WorldToScreenPoint(p);
                lo = {std::min(lo.x, s.x), std::min(lo.y, s.y)};
                hi = {std::max(hi.x, s.x), std::max(hi.y, s.y)};
            }
        }
        return {"hero", Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y)};
    }

    GlRenderer* renderer = nullptr;

private:
    Window* window_ = nullptr;
    int keptWidth_ = 0;
    int keptHeight_ = 0;
};

TEST_P(LayoutAtShape, MenuWidgetsLieOnScreenApartAndShowTheirFaces) {
    // A returning player: the migration's panel shows that the profile is current.
    PlayerPrefs::SetString("VersionKey", "1.3");
    Load("Menu");
    StepSeconds(0.5f);  // the main panel has opened
    const Bitmap frame = Draw(nullptr);

    const std::string main = "Menu/Canvas/MainPanel/";
    const std::pair<const char*, const char*> buttons[] = {
        {"FreeCoinsButton", "+100 coins"},   {"FreeGemsButton", "+100 gems"}, {"PlayButton", "Play"},
        {"LevelsButton", "Levels"},          {"SettingsButton", "Settings"},  {"QuitButton", "Quit"},
        {"PrivacyButton", "Privacy Policy"},
    };
    std::vector<Widget> widgets;
    for (const auto& [object, label] : buttons) widgets.push_back(Shown(main + object, label));
    widgets.push_back(Shown(main + "Title", "title"));
    widgets.push_back(Shown("Menu/Canvas/SyncPanel", "migration panel"));
    ExpectOnScreenAndApart(widgets, GetParam().width, GetParam().height);

    // Nothing is drawn over a button: left of its label, in its rounded end, its own face shows.
    for (const auto& [object, label] : buttons) {
        GameObject* go = GameObject::Find(main + object);
        ASSERT_NE(go, nullptr) << label;
        const Rect r = go->GetComponent<RectTransform>()->screenRect();
        const int x = static_cast<int>(r.xMin() + 0.18f * r.height);
        const int y = frame.height() - 1 - static_cast<int>(r.center().y);
        const Color32 seen = frame.GetPixel(x, y);
        const Color32 face = Color32::FromColor(go->GetComponent<Image>()->color());
        EXPECT_TRUE(std::abs(seen.r - face.r) <= 24 && std::abs(seen.g - face.g) <= 24 &&
                    std::abs(seen.b - face.b) <= 24)
            << label << " shows (" << int(seen.r) << ", " << int(seen.g) << ", " << int(seen.b)
            << ") at its face";
    }
}

TEST_P(LayoutAtShape, GameControlsLieOnScreenApartAndClearOfTheHero) {
    Load("Game");
    StepSeconds(1.0f);  // the controls have opened and the camera stands behind the hero
    Draw(Camera::main());

    const std::string ground = "Game/Canvas/Game/Controls/Character/OnGroundControls/";
    const std::string onFoot = "Game/Canvas/Game/Controls/Character/Weapons/";
    const Widget lookPad = Shown(ground + "RotatePad", "look pad");
    std::vector<Widget> widgets = {
        Shown(ground + "MoveJoystick", "move stick"),
        lookPad,
        Shown(ground + "Aim", "aim"),
        Shown(ground + "Sprint", "Run"),
        Shown(ground + "Jump", "Jump"),
        Shown(ground + "Crouch", "Duck"),
        Shown(ground + "SuperKick", "Kick"),
        Shown(ground + "ShootRope", "Rope"),
        Shown(ground + "Fly", "Fly"),
        Shown(ground + "GetInButton", "Enter"),
        Shown("Game/Canvas/ExitButton", "Menu"),
        Shown("Game/Canvas/InGameLogPanel/StartTextPosition", "message log"),
        Placed(ground + "Transformation", "Bot"),
        Placed(onFoot + "AmmoText", "ammunition"),
        Shown(onFoot + "CurrentWeapon", "weapon icon"),
        Shown(onFoot + "WeaponButton", "weapon button"),
        Hero(),
    };
    ExpectOnScreenAndApart(widgets, GetParam().width, GetParam().height);
    const Vector2 centre{GetParam().width * 0.5f, GetParam().height * 0.5f};
    EXPECT_FALSE(lookPad.rect.Contains(centre)) << "the look pad covers the middle of the screen";
    // At its home the crosshair lies over the hero (shots pass him by), so only the controls must
    // keep clear of it there; auto-aim may slide it anywhere.
    const Widget home = Placed("Game/Canvas/Game/Weapons/CrosshairStart", "crosshair home");
    EXPECT_LT(Vector2::Distance(home.rect.center(), centre), 0.5f)
        << "the crosshair's home is off the middle";
    const Vector2 size = Shown("Game/Canvas/Game/Weapons/Crosshair", "crosshair").rect.size();
    widgets.pop_back();
    widgets.push_back(
        {"crosshair", Rect(centre.x - size.x * 0.5f, centre.y - size.y * 0.5f, size.x, size.y)});
    ExpectOnScreenAndApart(widgets, GetParam().width, GetParam().height);
}

TEST_P(LayoutAtShape, WeaponPanelCoversTheScreenWithItsSlotsOnItApart) {
    Load("Game");
    GameObject* scene = GameObject::Find("Game");
    ASSERT_NE(scene, nullptr);
    // Hidden until the weapon button opens it, so out of reach of a search by path.
    Transform* hidden = scene->transform().Find("ChooseWeaponPanel");
    ASSERT_NE(hidden, nullptr);
    GameObject* panel = hidden->gameObject();
    panel->SetActive(true);
    Step(1);
    Draw(Camera::main());

    const Rect dim = Shown("Game/ChooseWeaponPanel/Dim", "dimmed screen").rect;
    EXPECT_TRUE(dim.xMin() <= 0.5f && dim.yMin() <= 0.5f && dim.xMax() >= GetParam().width - 0.5f &&
                dim.yMax() >= GetParam().height - 0.5f)
        << "the dimmed panel leaves controls uncovered";
    const std::string box = "Game/ChooseWeaponPanel/Box/";
    std::vector<Widget> widgets = {Shown(box + "Title", "title"), Shown(box + "Close", "close")};
    const char* const slots[] = {"Slot0", "Slot1", "Slot2", "Slot3", "Slot4", "Slot5", "Slot6"};
    for (const char* slot : slots) widgets.push_back(Shown(box + "Slots/" + slot, slot));
    ExpectOnScreenAndApart(widgets, GetParam().width, GetParam().height);
}

INSTANTIATE_TEST_SUITE_P(Shapes, LayoutAtShape,
                         ::testing::Values(WindowShape{"Portrait800x900", 800, 900},
                                           WindowShape{"Wide1280x720", 1280, 720},
                                           WindowShape{"UltraWide2520x1080", 2520, 1080}));

}  // namespace
}  // namespace vc
