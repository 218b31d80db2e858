// The humanoid as it is drawn: seen from the front, a red jacket above dark blue trousers, with a
// face above the jacket.
#include <gtest/gtest.h>

#include "content/humanoid/humanoid_controller.h"
#include "content/humanoid/humanoid_rig.h"
#include "engine/render/camera.h"
#include "engine/render/gl_renderer.h"
#include "engine/render/ui_draw_list.h"
#include "support/headless_world.h"
#include "support/offscreen_display.h"

namespace vc {
namespace {

class HumanoidRender : public HeadlessWorld {};

TEST_F(HumanoidRender, FromTheFrontAFaceAboveARedJacketAboveBlueTrousers) {
    OffscreenDisplay& display = SharedOffscreenDisplay(320, 180);
    if (!display.renderer) GTEST_SKIP() << "no GL context can be made here";
    GlRenderer* renderer = display.renderer.get();
    Renderer::SetCurrent(renderer);
    renderer->SubmitUi(UiDrawList{});
    GameObject* hero = GameObject::Create("Hero");
    humanoid::BuildHumanoid(*hero);
    humanoid::SetUpHumanoidAnimator(*hero->AddComponent<Animator>());
    GameObject* eye = GameObject::Create("Eye");
    eye->set_tag(Camera::MainCameraTag);
    eye->transform().SetPosition({0.0f, 0.95f, 2.2f});
    eye->transform().SetRotation(Quaternion::Euler(0.0f, 180.0f, 0.0f));
    eye->AddComponent<Camera>();
    Step(1);
    renderer->RenderFrame(Camera::main(), 0.0f);
    Bitmap frame;
    ASSERT_TRUE(renderer->GrabFrame(1, frame));
    Renderer::SetCurrent(nullptr);

    // The mean row of the pixels of each kind: skin (warm), jacket (red), trousers (blue).
    double rows[3] = {0, 0, 0};
    int counts[3] = {0, 0, 0};
    for (int y = 0; y < frame.height(); ++y) {
        for (int x = 0; x < frame.width(); ++x) {
            const Color32 c = frame.GetPixel(x, y);
            int kind = -1;
            if (c.r > 70 && c.r > c.g && c.g > c.b && c.r < 2 * c.g && c.r > c.b + 20) kind = 0;
            if (c.r > 2 * c.g && c.r > 2 * c.b && c.r > 60) kind = 1;
            if (c.b > c.r + 15 && c.b < 110 && c.r < 60) kind = 2;
            if (kind < 0) continue;
            rows[kind] += y;
            ++counts[kind];
        }
    }
    ASSERT_GT(counts[0], 20);
    ASSERT_GT(counts[1], 200);
    ASSERT_GT(counts[2], 200);
    // Row 0 is the top of the picture.
    EXPECT_LT(rows[0] / counts[0], rows[1] / counts[1]);
    EXPECT_LT(rows[1] / counts[1], rows[2] / counts[2]);
}

}  // namespace
}  // namespace vc
