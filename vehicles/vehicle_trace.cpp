/*
 * Prints a periodic line about the player's last vehicle. Update decides whether a line is due,
 * Read gathers the values into a Sample without changing the vehicle's own data, and Describe
 * formats them into a buffer on the stack. Read and Describe are static and share no state, so
 * each can be used without a running VehicleTrace.
 */
#include "vehicles/vehicle_trace.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "characters/player_interactions_manager.h"
#include "engine/core/time.h"
#include "engine/core/trace.h"
#include "engine/physics/wheel_collider.h"
#include "framework/enum_member.h"
#include "vehicles/car_controller.h"
#include "vehicles/drivable_vehicle.h"
#include "vehicles/vehicle_controller.h"
#include "vehicles/vehicle_specific.h"
#include "vehicles/vehicle_status.h"
#include "vehicles/vehicle_types.h"

namespace vc {
namespace {

constexpr TraceChannel kVehicleTrace = TraceChannelNamed("vehicle");


// The grounded wheels at and below `t`, walked by hand so the trace allocates nothing.
int GroundedWheelsBelow(const Transform& t) {
    // Counts this object's wheel and then recurses. A disabled wheel adds nothing, but its
    // children are still visited.
    int grounded = 0;
    if (const WheelCollider* wheel = t.GetComponent<WheelCollider>();
        wheel != nullptr && wheel->isActiveAndEnabled() && wheel->isGrounded())
        ++grounded;
    for (int i = 0; i < t.childCount(); ++i) grounded += GroundedWheelsBelow(*t.GetChild(i));
    return grounded;
}

}  // namespace

VehicleTrace::Sample VehicleTrace::Read(const DrivableVehicle& vehicle) {
    Sample sample;
    const VehicleSpecific* specific = vehicle.VehicleSpecificPrefab.get();
    sample.model = kVehicleListMembers.NameText(specific != nullptr ? specific->Name : VehicleList::None, "None");
    sample.position = vehicle.transform().position();
    sample.speedKmh = vehicle.Speed();
    const VehicleController* controller = vehicle.controller.get();
    sample.driven = controller != nullptr;
    if (const auto* car = dynamic_cast<const CarController*>(controller)) {
        // The controller counts gears from zero, so a currGear of 2 is reported as 3. For other
        // controllers, or none, the sample keeps its default of 1.
        sample.gear = car->currGear + 1;
        sample.grounded = car->GroundedWheels();
    } else {
        const GameObject* wheels = vehicle.Wheels.get();
        // An inactive wheel object counts as no ground contact at all.
        sample.grounded = wheels != nullptr && wheels->activeInHierarchy() ? GroundedWheelsBelow(wheels->transform()) : 0;
    }
    // The cast is needed because GetVehicleStatus is not const; only the health is read through
    // it.
    if (const VehicleStatus* status = const_cast<DrivableVehicle&>(vehicle).GetVehicleStatus())
        sample.health = status->Health.Current;
    return sample;
}

std::size_t VehicleTrace::Describe(std::span<char> out, float time, const Sample& s) {
    // A speed that rounds to nothing reads 0.0, never -0.0.
    const float speed = std::fabs(s.speedKmh) < 0.05f ? 0.0f : s.speedKmh;
    const int written =
        std::snprintf(out.data(), out.size(),
                      "t=%.2f model=%s driven=%d pos=(%.2f,%.2f,%.2f) speed=%.1f gear=%d grounded=%d hp=%.1f",
                      time, s.model, s.driven ? 1 : 0, s.position.x, s.position.y, s.position.z, speed,
                      s.gear, s.grounded, s.health);
    // snprintf returns the length the full text would have had. For a buffer of 100 and a text of
    // 120 the result is 99, the characters really stored. The span must therefore hold at least
    // one character.
    return written < 0 ? 0 : std::min(static_cast<std::size_t>(written), out.size() - 1);
}

void VehicleTrace::Start() {
    // Starting from the current time keeps the seconds before this object existed from counting as
    // passed.
    last_ = Time::time();
}

void VehicleTrace::Update() {
    const double now = Time::time();
    const double before = last_;
    // Moved on even while the channel is off, so switching it on later compares two neighbouring
    // frames and not a long gap.
    last_ = now;
    if (!Trace::On(kVehicleTrace) || !Trace::PassedWholeSecond(before, now)) return;
    const PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance();
    const DrivableVehicle* vehicle =
        interactions != nullptr ? interactions->LastDrivableVehicle.get() : nullptr;
    if (vehicle == nullptr) return;
    std::array<char, Trace::kMaxLine> line{};
    Describe(line, static_cast<float>(now), Read(*vehicle));
    // The text goes through "%s" so that a percent sign in it is never read as a format.
    Trace::Print(kVehicleTrace, "%s", line.data());
}

}  // namespace vc
