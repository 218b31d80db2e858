#pragma once
// The humanoid ragdoll: bodies on the humanoid rig's bones ("mixamorig:Hips", "mixamorig:Spine1",
// "mixamorig:Head", the arms, forearms, up legs and legs), 75 kg in all, on the ragdoll layer
// (Layers::SmallDynamic), joined by character joints (hips, chest, head, shoulders, hips to thighs)
// and hinges (elbows, knees) with human limits, plus a RagdollWakeUper and its RagdollStatus under
// the hips.
#include "engine/prelude.h"

namespace vc {

// A ragdoll copy of 'model' (a humanoid rig, or any object holding one under "metarig"), made in
// the model's current pose, which becomes the joints' rest pose: pass a model standing in its rest
// pose. The copy keeps the model's drawn parts and is returned inactive, at the world root or under
// 'parent' (under a template it is a template too, for a pool); null when the model holds no
// "mixamorig:Hips".
GameObject* BuildHumanoidRagdoll(GameObject& model, Transform* parent = nullptr);

// Puts the ragdoll in the model's pose (like-named parts take the model's local pose), activates
// it, makes its bodies dynamic and gives every body 'velocity', so a running body falls on.
void PoseRagdollLike(GameObject& ragdoll, const GameObject& model, Vector3 velocity);

// The ragdoll's hips under 'ragdoll' ("metarig/mixamorig:Hips" or "mixamorig:Hips"); null without.
Transform* RagdollHips(const GameObject& ragdoll);

}  // namespace vc
