/*
 * Samples the NPC and faction state and prints it when game time crosses a whole second. Update
 * tests the span since the previous frame, Count gathers the numbers without changing anything in
 * this class, and Describe formats them into a fixed line buffer.
 */
#include "world/npc/npc_trace.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "engine/core/time.h"
#include "engine/core/trace.h"
#include "world/npc/base_npc.h"
#include "world/factions/factions_manager.h"
#include "world/traffic/traffic_manager.h"

namespace vc {
namespace {

constexpr TraceChannel kNpcTrace = TraceChannelNamed("npcs");

}  // namespace

NpcTrace::Counts NpcTrace::Count(const TrafficManager* traffic) {
    Counts counts;
    if (traffic != nullptr) {
        counts.pedestrians = traffic->PedestriansInUse();
        for (const Ref<BaseNPC>& npc : traffic->spawnedNpcs) {
            const BaseNPC* n = npc.get();
            if (n != nullptr && n->CurrentControllerType() == NPCControllerType::Smart) ++counts.smart;
        }
    }
    if (FactionsManager* factions = FactionsManager::InstanceOrNull()) {
        counts.standing = factions->GetPlayerRelationsValue(Faction::Police);
        counts.stars = FactionsManager::WantedStars(counts.standing);
    }
    return counts;
}

std::size_t NpcTrace::Describe(std::span<char> out, float time, const Counts& counts) {
    // A standing that rounds to nothing reads 0.0, never -0.0.
    const float standing = std::fabs(counts.standing) < 0.05f ? 0.0f : counts.standing;
    const int written =
        std::snprintf(out.data(), out.size(), "t=%.2f pedestrians=%d smart=%d standing=%.1f stars=%d", time,
                      counts.pedestrians, counts.smart, standing, counts.stars);
    // snprintf returns the length the full text would need, so a cut line is capped: 60 characters
    // into a buffer of 16 give 15.
    return written < 0 ? 0 : std::min(static_cast<std::size_t>(written), out.size() - 1);
}

void NpcTrace::Start() {
    last_ = Time::time();
}

void NpcTrace::Update() {
    const double now = Time::time();
    const double before = last_;
    // Moves on even while the channel is off, so the span tested next starts at this frame.
    last_ = now;
    if (!Trace::On(kNpcTrace) || !Trace::PassedWholeSecond(before, now)) return;
    std::array<char, Trace::kMaxLine> line{};
    Describe(line, static_cast<float>(now), Count(Traffic.get()));
    Trace::Print(kNpcTrace, "%s", line.data());
}

}  // namespace vc
