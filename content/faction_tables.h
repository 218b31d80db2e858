#pragma once
// The game's relation tables and the scene pieces built on them: the factions manager and the HUD's
// wanted-star bar.
#include <memory>

#include "engine/prelude.h"

namespace vc {

class CurrentRelationsView;
class FactionsManager;
class RelationManager;

// The default standings and faction pairs, loaded; Civilian and Police are each Friendly with Police.
std::shared_ptr<RelationManager> BuildRelationTables();
// A FactionsManager object under root with the tables and the relation-changed event; returns it.
// Under a scene still being built it wakes with the scene (loading the saved standings then), so
// until then FactionsManager::Instance() has none: use the pointer returned.
FactionsManager* AddFactionsManager(GameObject* root);
// The star bar on the HUD canvas: two sliders (whole and continuous stars) and their view, bound to the
// manager's relation-changed event through a GameEventListener.
CurrentRelationsView* BuildWantedHud(GameObject& canvas, FactionsManager& factions);

}  // namespace vc
