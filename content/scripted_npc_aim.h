#pragma once
// ScriptedNpcAim: the input script's NPC aims, "nearest-npc" (any NPC) and "nearest-civilian". From
// the aim line on, each frame turns the on-foot camera so that the view runs from the gun's muzzle
// through the chest of the nearest living NPC of that kind around the player, the one chosen on the
// first frame of the line, until that one dies (then the view stays as it is). A script can then
// shoot a walking pedestrian as a player would.
#include <string_view>

#include "engine/prelude.h"
#include "world/factions/faction.h"

namespace vc {

class BaseStatusNPC;
class Player;

class ScriptedNpcAim {
public:
    static constexpr std::string_view AnyNpcHandler = "nearest-npc";
    static constexpr std::string_view CivilianHandler = "nearest-civilian";
    // How far from the player an NPC may stand to be chosen.
    static constexpr float SearchRadius = 60.0f;
    // Above an NPC's feet where the chest is, when its status gives no aim offset.
    static constexpr float ChestHeight = 1.1f;

    // Registers the handlers with ScriptedInput (once per run).
    static void Register();
    // One frame of the aim at NPCs of that faction (NoneFaction: any): the target chosen anew when the
    // last frame did not aim.
    static void AimFrame(Faction faction);

    // The view direction that puts the camera-space ray 'crosshairLocal' on 'point', for a camera
    // standing 'distance' back from 'lookPoint' along its view and facing 'start' at first.
    static Vector3 ViewToward(Vector3 point, Vector3 lookPoint, float distance, Vector3 crosshairLocal,
                              Vector3 start);
    // The living NPC status of the faction (NoneFaction: any) nearest to 'from' within SearchRadius;
    // null when none.
    static BaseStatusNPC* Nearest(Vector3 from, Faction faction);
    // Where to aim on an NPC.
    static Vector3 AimPoint(const BaseStatusNPC& npc);
    // Where the player's shots leave from: the muzzle of the gun in hand, else his chest.
    static Vector3 ShotOrigin(Player& player);

private:
    static inline Ref<BaseStatusNPC> target_;
    static inline int lastFrame_ = -2;
    static inline bool spent_ = false;
};

}  // namespace vc
