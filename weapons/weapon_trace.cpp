/*
 * Follows the active player's controller and prints a line for each gun shot it reports. Update
 * moves the subscription when the controller changes, and OnDestroy drops it because the handler
 * captures this object.
 */
#include "weapons/weapon_trace.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "characters/player/player.h"
#include "engine/core/time.h"
#include "engine/core/trace.h"
#include "weapons/ranged_weapon.h"

namespace vc {
namespace {

constexpr TraceChannel kWeaponsTrace = TraceChannelNamed("weapons");

}  // namespace

std::size_t WeaponTrace::Describe(std::span<char> out, const WeaponController::ShotReport& report,
                                  float time) {
    const auto* gun = dynamic_cast<const RangedWeapon*>(report.weapon);
    // The cast also gives null for a report without a weapon. The empty check keeps size() - 1
    // below from wrapping around.
    if (gun == nullptr || out.empty()) return 0;
    const int clip = gun->AmmoInCartridgeCount();
    const int written =
        std::snprintf(out.data(), out.size(), "t=%.2f weapon=%s fired=%d hits=%d clip=%d reserve=%d", time,
                      kWeaponNameListMembers.NameText(gun->WeaponNameInList, "?"), report.fired, report.hits,
                      clip, gun->AmmoCount() - clip);
    // snprintf returns the length the whole line needed: 80 characters into a buffer of 64 give
    // 80, yet 63 were stored, so the result is capped.
    return written < 0 ? 0 : std::min(static_cast<std::size_t>(written), out.size() - 1);
}

void WeaponTrace::Update() {
    if (!Trace::On(kWeaponsTrace)) return;
    Player* player = Player::active();
    WeaponController* controller = player != nullptr ? player->WeaponController() : nullptr;
    if (controller != controller_.get()) Listen(controller);
}

void WeaponTrace::OnDestroy() {
    Listen(nullptr);
}

void WeaponTrace::Listen(WeaponController* controller) {
    // The id is valid only for the old controller's event, so it must be removed before
    // controller_ is overwritten.
    if (WeaponController* old = controller_.get()) old->ShotReported.Remove(handler_);
    handler_ = 0;
    controller_ = controller;
    // Listen(nullptr) stops here, leaving nothing subscribed.
    if (controller == nullptr) return;
    handler_ =
        controller->ShotReported.Add([this](const WeaponController::ShotReport& report) { OnShot(report); });
}

void WeaponTrace::OnShot(const WeaponController::ShotReport& report) {
    std::array<char, Trace::kMaxLine> line{};
    if (Describe(line, report, static_cast<float>(Time::time())) == 0) return;
    Trace::Print(kWeaponsTrace, "%s", line.data());
}

}  // namespace vc
