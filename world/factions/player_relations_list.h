#pragma once
// PlayerRelationsList: a list asset of the player's standings.
#include "characters/base_list_scriptable.h"
#include "world/factions/player_relations.h"

namespace vc {

class PlayerRelationsList : public BaseListScriptable<PlayerRelations> {};

}  // namespace vc
