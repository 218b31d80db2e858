// The procedural humanoid: the bone paths the characters code looks up, its size and rest pose, and
// its animator posing the bones.
#include <gtest/gtest.h>

#include <string>

#include "content/humanoid/humanoid_controller.h"
#include "content/humanoid/humanoid_rig.h"
#include "engine/render/mesh_renderer.h"
#include "support/headless_world.h"

namespace vc {
namespace {

// Builds the humanoid without an animator, so tests see the rest pose unless they add one
// themselves.
class HumanoidRigTest : public HeadlessWorld {
protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        owner = GameObject::Create("Player");
        // Set before the build, because the parts are expected to carry the owner's layer. The
        // value differs from the default layer 0, so a part that was missed shows up.
        owner->set_layer(9);
        model = humanoid::BuildHumanoid(*owner);
    }
    // Paths start below the model, not the owner. A missing bone gives null, which the path test
    // relies on.
    Transform* At(const std::string& path) const { return model->transform().Find(path); }

    GameObject* owner = nullptr;
    GameObject* model = nullptr;
};

TEST_F(HumanoidRigTest, BonesHangWhereTheirPathsSay) {
    const std::string spine2 = "metarig/mixamorig:Hips/mixamorig:Spine/mixamorig:Spine1/mixamorig:Spine2/";
    const std::string hips = "metarig/mixamorig:Hips/";
    for (const std::string& path : {
             // Each element must be a std::string, as the loop deduces its list type from them;
             // that is why the path constants are wrapped before text is added.
             spine2 + "mixamorig:Neck/mixamorig:Head",
             std::string(humanoid::kRightHandPath) + "/WeaponsPlaceholder",
             std::string(humanoid::kRightHandPath) + "/HookPlaceholder",
             std::string(humanoid::kLeftHandPath) + "/LeftWeaponsPlaceholder",
             hips + "mixamorig:LeftUpLeg/mixamorig:LeftLeg/mixamorig:LeftFoot",
             hips + "mixamorig:RightUpLeg/mixamorig:RightLeg/mixamorig:RightFoot",
         }) {
        // Does not stop at the first missing bone, so one run names them all.
        EXPECT_NE(At(path), nullptr) << path;
    }
    EXPECT_EQ(model->transform().parent(), &owner->transform());
    // With no turn or shift of its own, this node leaves the bones below it placed as if they hung
    // directly from the model.
    EXPECT_EQ(At("metarig")->localRotation(), Quaternion::identity());
    EXPECT_EQ(At("metarig")->localPosition(), Vector3::zero());
    // The left limbs are on the body's left (-x), everything on the owner's layer.
    EXPECT_LT(At(std::string(humanoid::kLeftHandPath))->position().x, -0.1f);
    EXPECT_GT(At(std::string(humanoid::kRightHandPath))->position().x, 0.1f);
    // The argument true takes in inactive objects too, so hidden parts are also held to the layer.
    for (Transform* t : model->GetComponentsInChildren<Transform>(true))
        EXPECT_EQ(t->gameObject()->layer(), 9);
}

TEST_F(HumanoidRigTest, StandsAboutOnePointEightTallOnItsOriginInTwoOrMoreColours) {
    // The start values lie outside the body the wrong way round, so the first renderer replaces
    // both. With no renderers they would stay and fail the height checks.
    float low = 10.0f, high = -10.0f;
    int renderers = 0;
    bool skin = false, top = false, bottom = false;
    const humanoid::HumanoidLook look = humanoid::HeroLook();
    for (MeshRenderer* r : model->GetComponentsInChildren<MeshRenderer>()) {
        const Bounds b = r->bounds();
        low = std::min(low, b.min().y);
        high = std::max(high, b.max().y);
        ++renderers;
        // The flags gather over the loop: one renderer in each colour is enough.
        skin |= r->color == look.skin;
        top |= r->color == look.top;
        bottom |= r->color == look.bottom;
    }
    EXPECT_GT(renderers, 15);
    EXPECT_NEAR(low, 0.0f, 0.03f);
    EXPECT_NEAR(high, humanoid::kHeight, 0.05f);
    EXPECT_TRUE(skin && top && bottom);
}

TEST_F(HumanoidRigTest, TheAnimatorFindsEveryBoneAndSwingsTheLegsWhenRunning) {
    auto* animator = owner->AddComponent<Animator>();
    humanoid::SetUpHumanoidAnimator(*animator);
    // The bone's number indexes the name table, so the order of HumanBone and of kBoneNames must
    // agree; comparing the found object's name catches a shift between them.
    for (int b = 0; b < kHumanBoneCount; ++b) {
        Transform* bone = animator->GetBoneTransform(static_cast<HumanBone>(b));
        ASSERT_NE(bone, nullptr) << humanoid::kBoneNames[static_cast<std::size_t>(b)];
        EXPECT_EQ(bone->gameObject()->name(), humanoid::kBoneNames[static_cast<std::size_t>(b)]);
    }
    Transform* left =
        At(std::string(humanoid::kHipsPath) + "/mixamorig:LeftUpLeg/mixamorig:LeftLeg/mixamorig:LeftFoot");
    Transform* right =
        At(std::string(humanoid::kHipsPath) + "/mixamorig:RightUpLeg/mixamorig:RightLeg/mixamorig:RightFoot");
    // "Forward" has not been set yet, so these steps pose the standing body.
    animator->Evaluate(0.0f);
    animator->Evaluate(0.1f);
    EXPECT_NEAR(left->position().z, right->position().z, 0.05f);  // standing: feet side by side

    animator->SetFloat("Forward", 1.0f);
    animator->Play("Grounded", 0.25f);  // a quarter cycle: the left leg reaches forward
    // Zero seconds applies the pose at exactly the quarter cycle; a longer step would move the
    // stride on.
    animator->Evaluate(0.0f);
    EXPECT_GT(left->position().z - right->position().z, 0.4f);
    EXPECT_GT(left->position().y, -0.05f);  // no foot sinks through the ground
    EXPECT_GT(right->position().y, -0.05f);
}

}  // namespace
}  // namespace vc
