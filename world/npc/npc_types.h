#pragma once
// The NPC enumerations: which controller kind runs an NPC, how a quiet controller moves it (on foot or
// on a ride prop) and the fighting temper of its smart controller.
#include "framework/enum_member.h"

namespace vc {

enum class NPCControllerType : int { None = -1, Simple = 0, Smart = 1, Pedestrian = 2 };
enum class HumanoidBehaiviour : int {
    Walk = 0,
    Idel = 1,
    SkateBoard = 2,
    HoverBoard = 3,
    Gyro = 4,
    SmallBicycle = 5
};
enum class ActionType : int { Coward = 0, Neutral = 1, Agressive = 2 };

inline constexpr auto kNPCControllerTypeMembers = MakeEnumNames<NPCControllerType>({
    {"None", NPCControllerType::None},
    {"Simple", NPCControllerType::Simple},
    {"Smart", NPCControllerType::Smart},
    {"Pedestrian", NPCControllerType::Pedestrian},
});

inline constexpr auto kHumanoidBehaiviourMembers = MakeEnumNames<HumanoidBehaiviour>({
    {"Walk", HumanoidBehaiviour::Walk},
    {"Idel", HumanoidBehaiviour::Idel},
    {"SkateBoard", HumanoidBehaiviour::SkateBoard},
    {"HoverBoard", HumanoidBehaiviour::HoverBoard},
    {"Gyro", HumanoidBehaiviour::Gyro},
    {"SmallBicycle", HumanoidBehaiviour::SmallBicycle},
});

inline constexpr auto kActionTypeMembers = MakeEnumNames<ActionType>({
    {"Coward", ActionType::Coward},
    {"Neutral", ActionType::Neutral},
    {"Agressive", ActionType::Agressive},
});

}  // namespace vc
