#pragma once
// NpcRelationsList: a list asset of faction pairs.
#include "characters/base_list_scriptable.h"
#include "world/factions/npc_relations.h"

namespace vc {

class NpcRelationsList : public BaseListScriptable<NpcRelations> {};

}  // namespace vc
