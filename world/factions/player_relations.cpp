/*
 * Translates between the signed standing and the three relation kinds.
 */
#include "world/factions/player_relations.h"

namespace vc {

Relations PlayerRelations::CurrentRelations() const {
    // Both bounds are inclusive: -10 is Hostile, -9.5 still Neutral.
    if (RelationValue <= HostileRelationsTreshold) return Relations::Hostile;
    if (RelationValue >= FriendlyRelationsTreshold) return Relations::Friendly;
    return Relations::Neutral;
}

void PlayerRelations::SetCurrentRelations(Relations relations) {
    // Each value written reads back as the same kind, but the earlier number is lost: 7 set to
    // Neutral becomes 0.
    switch (relations) {
        case Relations::Friendly:
            RelationValue = FriendlyRelationsTreshold;
            break;
        case Relations::Neutral:
            RelationValue = 0.0f;
            break;
        case Relations::Hostile:
            RelationValue = HostileRelationsTreshold;
            break;
    }
}

}  // namespace vc
