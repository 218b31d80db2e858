/*
 * Answers relation queries from a static table holding one player standing per faction, indexed by
 * the faction's number. GetRelations and ChangePlayerRelations apply the same bounds, so a faction
 * whose change is dropped also reads as Neutral. The table outlives a scene, and standings carry
 * over until ResetPlayerRelations runs; wiping the saved arrays does not touch it.
 */
#include "world/factions_manager.h"

#include <array>

#include "framework/save/base_profile.h"

namespace vc {

namespace {

constexpr std::size_t kFactionCount = kFactionMembers.size();

std::array<Relations, kFactionCount>& PlayerStanding() {
    // Filled explicitly on first use, so the starting value does not depend on which relation has
    // the number zero.
    static std::array<Relations, kFactionCount> standing = [] {
        std::array<Relations, kFactionCount> s{};
        s.fill(Relations::Neutral);
        return s;
    }();
    return standing;
}

bool InRange(Faction faction) {
    const int i = static_cast<int>(faction);
    return i >= 0 && i < static_cast<int>(kFactionCount);
}

}  // namespace

void FactionsManager::ClearPlayerRelations() {
    BaseProfile::ClearArray<int>(PlayerRelationsFactionsArrayName);
    BaseProfile::ClearArray<float>(PlayerRelationsValuesArrayName);
}

Relations FactionsManager::GetRelations(Faction entityFaction, Faction targetFaction) {
    if (entityFaction == targetFaction) return Relations::Friendly;
    // Picks the side that is not the player: (Player, Police) and (Police, Player) both give
    // Police. Player as the result marks a pair without the player, which is Neutral below.
    const Faction other = entityFaction == Faction::Player   ? targetFaction
                          : targetFaction == Faction::Player ? entityFaction
                                                             : Faction::Player;
    if (other == Faction::Player || !InRange(other)) return Relations::Neutral;
    return PlayerStanding()[static_cast<std::size_t>(other)];
}

void FactionsManager::ChangePlayerRelations(Faction faction, Relations newRelations) {
    if (faction == Faction::Player || !InRange(faction)) return;
    PlayerStanding()[static_cast<std::size_t>(faction)] = newRelations;
}

void FactionsManager::ChangeFriendlyFactionsRelation(Faction rootFaction, Relations newRelations) {
    for (const EnumMember<Faction>& m : kFactionMembers) {
        if (m.value != rootFaction && GetRelations(m.value, rootFaction) == Relations::Friendly)
            ChangePlayerRelations(m.value, newRelations);
    }
    ChangePlayerRelations(rootFaction, newRelations);
}

void FactionsManager::ResetPlayerRelations() {
    PlayerStanding().fill(Relations::Neutral);
}

}  // namespace vc
