#pragma once
// ScriptedNpcAim: the input script's "nearest-npc" aim. From its line on, each frame turns the
// on-foot camera so that the crosshair's ray passes through the chest of the nearest living NPC
// around the player, the one chosen on the first frame of the line, until that one dies (then the
// view stays as it is). A script can then shoot a walking pedestrian as a player would.
#include <string_view>

#include "engine/prelude.h"

namespace vc {

class BaseStatusNPC;
class FollowPointCameraMode;

class ScriptedNpcAim {
public:
    static constexpr std::string_view HandlerName = "nearest-npc";
    // How far from the player an NPC may stand to be chosen.
    static constexpr float SearchRadius = 60.0f;
    // Above an NPC's feet where the chest is, when its status gives no aim offset.
    static constexpr float ChestHeight = 1.1f;

    // Registers the handler with ScriptedInput (once per run).
    static void Register();
    // One frame of the aim: the target chosen anew when the last frame did not aim.
    static void AimFrame();

    // The view direction that puts the camera-space ray 'crosshairLocal' on 'point', for a camera
    // standing 'distance' back from 'lookPoint' along its view and facing 'start' at first.
    static Vector3 ViewToward(Vector3 point, Vector3 lookPoint, float distance, Vector3 crosshairLocal,
                              Vector3 start);
    // The living NPC status nearest to 'from' within SearchRadius; null when none.
    static BaseStatusNPC* Nearest(Vector3 from);
    // Where to aim on an NPC.
    static Vector3 AimPoint(const BaseStatusNPC& npc);

private:
    static inline Ref<BaseStatusNPC> target_;
    static inline int lastFrame_ = -2;
    static inline bool spent_ = false;
};

}  // namespace vc
