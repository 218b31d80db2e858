#pragma once
// One NPC template on the humanoid rig and the controller templates the NPCs share. An NPC's root is
// on the "Character" layer and carries HumanoidNPC, HumanoidStatusNPC (faction, ragdoll, wake-up),
// a kinematic rigid body without gravity, the animator with the NPC walk set and SpecificNPCLinks;
// under it the model with its capsule, the voice and the water sensor. Its Controllers link the
// Simple, Pedestrian (walking, or riding its prop) and Smart controller templates; each carries an
// obstacle box ahead of the NPC on the "NPCSensor" layer.
#include <array>
#include <string_view>

#include "content/npc/npc_looks.h"
#include "engine/prelude.h"
#include "world/npc/npc_types.h"

namespace vc {

struct NpcControllerTemplates {
    GameObject* simple = nullptr;
    GameObject* smart = nullptr;
    GameObject* walker = nullptr;
    // Pedestrian controllers with their props, by ride: SkateBoard, HoverBoard, Gyro, SmallBicycle.
    std::array<GameObject*, 4> riders{};
};

inline constexpr float kBoardSpeed = 3.0f;    // m/s on a skateboard, hoverboard or gyro
inline constexpr float kBicycleSpeed = 4.0f;  // m/s on a small bicycle
inline constexpr float kRagdollDestroyTime = 10.0f;

// The controller templates, named "<prefix>SimpleController" and so on.
NpcControllerTemplates BuildNpcControllerTemplates(std::string_view prefix = "Npc");

// The NPC template of 'look' walking (Walk) or riding; its ragdoll template goes under
// 'ragdolls' (a template). The template is named after the look, riders "<look>On<ride>".
GameObject* BuildNpc(const NpcLookSpec& look, HumanoidBehaiviour ride,
                     const NpcControllerTemplates& controllers, GameObject& ragdolls);

}  // namespace vc
