/*
 * Prints a diagnostic line about the active player when game time passes a whole second. Start
 * takes the first time mark; Update moves it each frame, tests it and hands a fixed buffer to
 * Describe. Describe gathers the values from the player, its controller and the two managers, and
 * can also be called alone with another buffer.
 */
#include "characters/player/player_trace.h"

#include <array>
#include <cstdio>

#include "characters/locomotion/animation_controller.h"
#include "characters/player/player.h"
#include "characters/player_info_manager.h"
#include "characters/player_interactions_manager.h"
#include "engine/core/time.h"
#include "engine/core/trace.h"
#include "framework/controls/vehicle_type.h"
#include "vehicles/drivable_vehicle.h"

namespace vc {
namespace {

constexpr TraceChannel kPlayerTrace = TraceChannelNamed("player");

// The kind of vehicle the player is bound to, or "none" on foot.
const char* VehicleName() {
    const PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance();
    if (interactions == nullptr || !interactions->inVehicle) return "none";
    const DrivableVehicle* vehicle = interactions->LastDrivableVehicle.get();
    return vehicle != nullptr ? kVehicleTypeMembers.NameText(vehicle->GetVehicleType(), "none") : "none";
}

}  // namespace

std::size_t PlayerTrace::Describe(std::span<char> out, Player& player, float time) {
    const Transform* hips = player.GetRagdollHips();
    const Vector3 p = hips != nullptr ? hips->position() : player.transform().position();
    const AnimationController* controller = player.animationController();
    const int written = std::snprintf(
        out.data(), out.size(),
        "t=%.2f pos=(%.2f,%.2f,%.2f) state=%s anim=%s ground=%d ragdoll=%d hp=%.1f stamina=%.1f vehicle=%s "
        "money=%d",
        time, p.x, p.y, p.z, kPlayerMoveStateMembers.NameText(player.state, "?"),
        controller != nullptr ? AnimStateName(controller->CurAnimState()) : "Move",
        controller != nullptr && controller->AnimOnGround ? 1 : 0, player.CurrentRagdoll() != nullptr ? 1 : 0,
        player.Health.Current, player.stats.stamina.Current, VehicleName(), PlayerInfoManager::Money());
    // snprintf returns the length the full text would have had, so a cut line is brought back to
    // what fits: 150 characters for a 128 byte buffer give 127. A format error gives 0. The buffer
    // must hold at least one byte.
    return written < 0 ? 0 : std::min(static_cast<std::size_t>(written), out.size() - 1);
}

void PlayerTrace::Start() {
    last_ = Time::time();
}

void PlayerTrace::Update() {
    const double now = Time::time();
    const double before = last_;
    // Moved before the early returns, so the mark also advances while the channel is off or no
    // player exists.
    last_ = now;
    if (!Trace::On(kPlayerTrace) || !Trace::PassedWholeSecond(before, now)) return;
    Player* player = Player::active();
    if (player == nullptr) return;
    std::array<char, Trace::kMaxLine> line{};
    Describe(line, *player, static_cast<float>(now));
    Trace::Print(kPlayerTrace, "%s", line.data());
}

}  // namespace vc
