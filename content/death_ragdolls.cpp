#include "content/death_ragdolls.h"

#include "content/humanoid/humanoid_rig.h"
#include "content/ragdoll/humanoid_ragdoll.h"

namespace vc {

namespace {

// Soot all over, a little ember left in the clothes.
humanoid::HumanoidLook CharredLook() {
    humanoid::HumanoidLook look;
    look.skin = {0.10f, 0.09f, 0.08f, 1.0f};
    look.hair = {0.04f, 0.04f, 0.04f, 1.0f};
    look.top = {0.16f, 0.08f, 0.05f, 1.0f};
    look.bottom = {0.08f, 0.07f, 0.07f, 1.0f};
    look.shoes = {0.03f, 0.03f, 0.03f, 1.0f};
    return look;
}

}  // namespace

std::vector<RagdolChanger> BuildDeathRagdolls(GameObject& templates) {
    std::vector<RagdolChanger> changers;
    // The model is only the ragdoll's mould: a template of its own, gone once the copy is made.
    GameObject* mould = GameObject::CreateTemplate("CharredMould");
    GameObject* model = humanoid::BuildHumanoid(*mould, CharredLook(), "CharredModel");
    if (GameObject* ragdoll = BuildHumanoidRagdoll(*model, &templates.transform())) {
        ragdoll->set_name("CharredRagdoll");
        changers.push_back({.LastHitDamageType = DamageType::Explosion, .ChangedRagdoll = {ragdoll}});
    }
    Object::DestroyImmediate(mould);
    return changers;
}

}  // namespace vc
