#pragma once
// UniversalReward: what a quest or an achievement pays (money or gems, experience, an item, changes of
// faction relations) and the paying itself. GiveReward pays in a fixed order and then saves every
// progress value at once, so a run killed right after the payout keeps it.
#include <vector>

#include "world/factions/faction.h"

namespace vc {

struct FactionRelationReward {
    vc::Faction Faction = vc::Faction::NoneFaction;
    // Added to the player's relation with that faction.
    float ChangeRelationValue = 0.0f;
};

// What GiveReward actually paid: money and gems as added, experience with the VIP bonus, the item ID
// given or 0.
struct PaidReward {
    int money = 0, gems = 0, exp = 0, item = 0;
    bool operator==(const PaidReward&) const = default;
};

class UniversalReward {
public:
    int ExperienceReward = 0;
    // Money, or gems when RewardInGems.
    int MoneyReward = 0;
    bool RewardInGems = false;
    // A catalogue ID; one the catalogue does not know means no item.
    int ItemRewardID = 0;
    std::vector<FactionRelationReward> RelationRewards;

    // Money or gems, experience, the item, the relations (each saved after its change), then every
    // progress value saved.
    PaidReward GiveReward() const;
    // Money, experience, a known item or a relation change.
    bool IsHaveReward() const;
};

}  // namespace vc
