// Occluder fading: tracking on touch, the fade down to 0.5 and back to the object's own alpha, only
// the touched object's tint changing, objects without a renderer or destroyed while faded, and the
// original alphas coming back when the application quits.
#include <gtest/gtest.h>

#include <memory>

#include "camera/collision/transparency_manager.h"
#include "engine/prelude.h"
#include "engine/render/mesh_renderer.h"
#include "tests/support/headless_world.h"

namespace {

using namespace vc;

// Plays the part of the camera: UpdateObject marks an object as touched, and the frames stepped
// afterwards move its alpha, down while touches keep coming and back up once they stop. The
// buildings share one mesh and one material, so a fade has to live in each MeshRenderer. The tests
// read both the visible alpha and the manager's tracking record, which is dropped when the fade
// back is complete.
class TransparencyManagerTest : public HeadlessWorld {
protected:
    GameObject* Building(const char* name, float alpha = 1.0f) {
        GameObject* g = GameObject::Create(name);
        auto* renderer = g->AddComponent<MeshRenderer>(mesh, material);
        // Set before any touch, because the first touch records the current alpha as the one to
        // return to.
        renderer->SetAlpha(alpha);
        return g;
    }
    static float AlphaOf(GameObject* g) { return g->GetComponent<MeshRenderer>()->alpha(); }

    // Touched every frame for 'seconds', as the camera rays do while it is in the view.
    void Touch(GameObject* g, float seconds) {
        // The added half rounds to the nearest frame instead of cutting down: 0.2 s gives 12
        // frames even if the float product falls just short of 12.
        const int frames = static_cast<int>(seconds * 60.0f + 0.5f);
        for (int i = 0; i < frames; ++i) {
            TransparencyManager::Instance()->UpdateObject(g);
            Step();
        }
    }

    std::shared_ptr<Mesh> mesh = std::make_shared<Mesh>();
    std::shared_ptr<Material> material = Material::Create(Color::white());
};

TEST_F(TransparencyManagerTest, MadeOnDemandUnderTheCameraRoot) {
    TransparencyManager* manager = TransparencyManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->gameObject()->name(), "TransparencyManager");
    ASSERT_NE(manager->transform().parent(), nullptr);
    EXPECT_EQ(manager->transform().parent()->gameObject()->name(), "GameCamera");
    EXPECT_EQ(TransparencyManager::Instance(), manager);
}

TEST_F(TransparencyManagerTest, TouchTracksWithTheObjectsOwnAlpha) {
    GameObject* b = Building("Shop", 0.8f);
    TransparencyManager* manager = TransparencyManager::Instance();
    manager->UpdateObject(b);
    const TransparencyManager::TransObject* t = manager->Tracked(b);
    ASSERT_NE(t, nullptr);
    EXPECT_FLOAT_EQ(t->originalAlpha, 0.8f);
    EXPECT_TRUE(t->fadeIn);
    EXPECT_FLOAT_EQ(t->fadeoutTimer, 0.0f);
    Step(3);
    // The timer counts the time since the last touch, so three frames without one leave it above
    // zero.
    EXPECT_GT(manager->Tracked(b)->fadeoutTimer, 0.0f);
    // A second touch re-arms it and keeps the alpha it first had.
    manager->UpdateObject(b);
    EXPECT_FLOAT_EQ(manager->Tracked(b)->fadeoutTimer, 0.0f);
    EXPECT_FLOAT_EQ(manager->Tracked(b)->originalAlpha, 0.8f);
    EXPECT_EQ(manager->TrackedCount(), 1u);
}

TEST_F(TransparencyManagerTest, FadesDownAndBackToTheOriginalAlphaExactly) {
    GameObject* b = Building("Tower", 0.9f);
    Touch(b, 1.0f);
    EXPECT_NEAR(AlphaOf(b), 0.5f, 1e-3f);
    StepSeconds(0.05f);
    // Three frames without a touch do not start the fade back yet; 0.3 s after the last touch it
    // is under way but unfinished.
    EXPECT_NEAR(AlphaOf(b), 0.5f, 1e-3f);
    StepSeconds(0.25f);
    EXPECT_GT(AlphaOf(b), 0.55f);
    EXPECT_LT(AlphaOf(b), 0.9f);
    StepSeconds(5.0f);
    // Exactly back (an instance below 1 would stay in the blended pass) and no longer tracked.
    EXPECT_EQ(AlphaOf(b), 0.9f);
    EXPECT_FALSE(TransparencyManager::Instance()->IsTracked(b));
}

TEST_F(TransparencyManagerTest, OnlyTheTouchedObjectFades) {
    GameObject* touched = Building("Touched");
    GameObject* sibling = Building("SameMaterial");
    Touch(touched, 0.5f);
    EXPECT_LT(AlphaOf(touched), 0.51f);
    EXPECT_FLOAT_EQ(AlphaOf(sibling), 1.0f);
    // A fade written to the shared material would show here and on the sibling.
    EXPECT_FLOAT_EQ(material->color.a, 1.0f);
}

TEST_F(TransparencyManagerTest, ObjectWithoutRenderer) {
    GameObject* bare = GameObject::Create("Bare");
    EXPECT_FLOAT_EQ(TransparencyManager::GetAlpha(bare), 1.0f);
    TransparencyManager::SetAlpha(bare, 0.2f);
    // Without a renderer there is nowhere to store an alpha: SetAlpha has no effect and GetAlpha
    // answers 1.
    EXPECT_FLOAT_EQ(TransparencyManager::GetAlpha(bare), 1.0f);
    Touch(bare, 0.2f);
    StepSeconds(1.0f);
    EXPECT_FALSE(TransparencyManager::Instance()->IsTracked(bare));
}

TEST_F(TransparencyManagerTest, DestroyedWhileFadedIsDropped) {
    GameObject* doomed = Building("Doomed");
    GameObject* kept = Building("Kept");
    TransparencyManager* manager = TransparencyManager::Instance();
    manager->UpdateObject(doomed);
    manager->UpdateObject(kept);
    Step();
    Object::Destroy(doomed);
    Step(2);
    // The entry of the destroyed object goes without disturbing the other, which still completes
    // its own fade back.
    EXPECT_EQ(manager->TrackedCount(), 1u);
    EXPECT_TRUE(manager->IsTracked(kept));
    StepSeconds(5.0f);
    EXPECT_EQ(AlphaOf(kept), 1.0f);
    EXPECT_EQ(manager->TrackedCount(), 0u);
}

TEST_F(TransparencyManagerTest, QuitRestoresTheOriginalAlphas) {
    GameObject* a = Building("A", 1.0f);
    GameObject* b = Building("B", 0.7f);
    TransparencyManager* manager = TransparencyManager::Instance();
    // Both are touched before each step; two Touch calls in a row would let the first building
    // fade back during the second.
    for (int i = 0; i < 30; ++i) {
        manager->UpdateObject(a);
        manager->UpdateObject(b);
        Step();
    }
    // Makes sure there is something to restore, or the checks after the quit would pass without
    // it.
    ASSERT_LT(AlphaOf(a), 0.6f);
    ASSERT_LT(AlphaOf(b), 0.6f);
    runtime->Quit();
    Step();
    // Reached one frame after Quit, whereas the ordinary fade back takes longer than 0.3 s.
    EXPECT_FLOAT_EQ(AlphaOf(a), 1.0f);
    EXPECT_FLOAT_EQ(AlphaOf(b), 0.7f);
}

}  // namespace
