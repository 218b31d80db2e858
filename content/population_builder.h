#pragma once
// The people of the city: the NPC templates (civilians, gang members and police on foot; walkers and
// riders on boards, gyros and small bicycles) on the humanoid rig, each with its three controller
// templates (Simple, Pedestrian, Smart), ragdoll, synthesised voice, body links and obstacle sensor,
// and the pedestrian-mix markers of the districts.
#include <string_view>

#include "engine/prelude.h"
#include "world/npc/npc_types.h"

namespace vc {

class TrafficManager;
struct CityLayout;

struct PopulationOptions {
    GameObject* parent = nullptr;
    const CityLayout* layout = nullptr;
};

// The NPC templates, their controller templates, ragdolls and voices, and the mix markers of the
// districts under the traffic manager's CiviliansWeightPoints object. Sets TrafficManager's
// CiviliansWeightPoints and MaxCountPedestrians. Call after the traffic manager and the sector grid
// exist. Returns the markers' parent.
GameObject* BuildPopulation(TrafficManager& traffic, const PopulationOptions& options);

// One NPC template by kind, for tests and benches: kind "civilian", "gang", "police"; rider picks a
// board (Walk for a walker). Null for an unknown kind.
GameObject* BuildNpcTemplate(std::string_view kind, HumanoidBehaiviour ride);

}  // namespace vc
