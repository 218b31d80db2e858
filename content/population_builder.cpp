/*
 * Turns the list of looks and two tables into weighted pedestrian mixes. BuildTemplates makes a
 * walking NPC for each look, adds the riders and sorts them into four groups; BuildPopulation then
 * puts a marker on the sidewalk graph for each district, and AddShare writes the groups into that
 * marker's distribution. The districts refer to the same templates, so a change to one template
 * reaches each mix that holds it. BuildNpcTemplate leaves the markers out and builds a single NPC
 * with controllers and a ragdoll parent of its own.
 */
#include "content/population_builder.h"

#include <array>
#include <string>
#include <vector>

#include "content/city/city_layout.h"
#include "content/npc/npc_builder.h"
#include "content/npc/npc_looks.h"
#include "content/physics_layers.h"
#include "engine/core/log.h"
#include "world/traffic/civilian_weight_object.h"
#include "world/npc/npc_types.h"
#include "world/traffic/prefab_distribution.h"
#include "world/traffic/traffic_manager.h"

namespace vc {

namespace {

constexpr int kMaxPedestrians = 12;

// Who rides what: a civilian look per ride prop.
struct Rider {
    std::string_view look;
    HumanoidBehaiviour ride;
};
constexpr Rider kRiders[] = {
    {"CivilianGreyHoodie", HumanoidBehaiviour::SkateBoard},
    {"CivilianPinkTop", HumanoidBehaiviour::HoverBoard},
    {"CivilianWhiteShirt", HumanoidBehaiviour::Gyro},
    {"CivilianSkyShirt", HumanoidBehaiviour::SmallBicycle},
};

// A district's mix, in shares of the whole: civilians walking, riders, gang members, police.
struct District {
    const char* name;
    const char* site;  // a site of the layout the district centres on, or none
    Vector3 centre;    // without the site
    float walkers, riders, gang, police;
};
// Each row adds up to 100, so a share reads as a percentage: Port is 33 + 5 + 52 + 10. Keep the
// sum when changing a row. A group without templates is skipped and its share is not passed on to
// the others.
constexpr District kDistricts[] = {
    {"Downtown", nullptr, {-300.0f, 0.0f, 250.0f}, 82, 6, 4, 8},
    {"PoliceQuarter", "PolicePoint", {}, 58, 5, 5, 32},
    {"Port", "Port", {}, 33, 5, 52, 10},
    {"Westside", nullptr, {-620.0f, 0.0f, 500.0f}, 70, 12, 12, 6},
    {"Northside", nullptr, {-450.0f, 0.0f, 880.0f}, 76, 12, 7, 5},
    {"Southside", nullptr, {-220.0f, 0.0f, -300.0f}, 63, 10, 22, 5},
    {"Midtown", nullptr, {120.0f, 0.0f, 150.0f}, 75, 10, 7, 8},
    {"Eastside", nullptr, {560.0f, 0.0f, -250.0f}, 60, 12, 23, 5},
};

struct Templates {
    std::vector<GameObject*> walkers, riders, gang, police;
};

// The controller templates and the ragdoll parent are made once and shared by the NPCs built here.
// A look that is neither gang nor police counts as a walker.
Templates BuildTemplates() {
    Templates t;
    const NpcControllerTemplates controllers = BuildNpcControllerTemplates();
    GameObject* ragdolls = GameObject::CreateTemplate("NpcRagdolls");
    for (const NpcLookSpec& look : NpcLooks()) {
        GameObject* npc = BuildNpc(look, HumanoidBehaiviour::Walk, controllers, *ragdolls);
        if (look.kind == NpcKind::Gang)
            t.gang.push_back(npc);
        else if (look.kind == NpcKind::Police)
            t.police.push_back(npc);
        else
            t.walkers.push_back(npc);
    }
    // A matching look gets a second template, with its ride in place of Walk, besides the walking
    // one made above. The names must match exactly; a rider whose look is not listed is passed
    // over without a message.
    for (const Rider& rider : kRiders) {
        for (const NpcLookSpec& look : NpcLooks())
            if (look.name == rider.look)
                t.riders.push_back(BuildNpc(look, rider.ride, controllers, *ragdolls));
    }
    return t;
}

// Splits the share evenly, so adding looks to a group does not raise the group's weight: 52 over
// four gang templates gives 13 each.
void AddShare(PrefabDistribution& mix, const std::vector<GameObject*>& group, float share) {
    if (group.empty() || share <= 0.0f) return;
    for (GameObject* npc : group) mix.Chances.push_back({npc, share / static_cast<float>(group.size())});
}

// The sidewalk point of the layout nearest to 'at' (a marker there lies in a sector people walk).
Vector3 NearestSidewalk(const CityLayout& layout, Vector3 at) {
    // With no sidewalk points the result is 'at' itself. Heights are left out of the comparison,
    // but the result keeps the sidewalk point's own height.
    Vector3 best = at;
    float bestDistance = Mathf::Infinity;
    for (const CityGraphPoint& p : layout.sidewalkGraph.points) {
        const float d =
            (Vector3{p.position.x, 0.0f, p.position.z} - Vector3{at.x, 0.0f, at.z}).SqrMagnitude();
        if (d < bestDistance) {
            bestDistance = d;
            best = p.position;
        }
    }
    return best;
}

}  // namespace

GameObject* BuildPopulation(TrafficManager& traffic, const PopulationOptions& options) {
    GameObject* markers = GameObject::Create("CiviliansWeightPoints", traffic.gameObject());
    traffic.CiviliansWeightPoints = markers;
    traffic.MaxCountPedestrians = kMaxPedestrians;
    // A lane start is taken while a person or a vehicle stands on it; the ground never counts.
    traffic.CollisionDetectionLayes = (1 << Layers::Character) | (1 << Layers::BigDynamic);
    // Checked only after the traffic manager is set up, so without a layout it still has its
    // limits and an empty parent for the markers.
    if (options.layout == nullptr) {
        Log::Error("BuildPopulation: no city layout; the districts get no pedestrian mix");
        return markers;
    }
    const Templates templates = BuildTemplates();
    for (const District& d : kDistricts) {
        Vector3 centre = d.centre;
        if (d.site != nullptr) {
            // A site that the layout does not know leaves the centre from the table.
            if (const CitySite* site = options.layout->FindSite(d.site)) centre = site->position;
        }
        GameObject* marker = GameObject::Create(d.name, markers);
        marker->transform().SetPosition(NearestSidewalk(*options.layout, centre));
        auto* weights = marker->AddComponent<CivilianWeightObject>();
        AddShare(weights->Distribution, templates.walkers, d.walkers);
        AddShare(weights->Distribution, templates.riders, d.riders);
        AddShare(weights->Distribution, templates.gang, d.gang);
        AddShare(weights->Distribution, templates.police, d.police);
    }
    return markers;
}

GameObject* BuildNpcTemplate(std::string_view kind, HumanoidBehaiviour ride) {
    // An unknown kind becomes a value meant to match no look, so the loop below finds nothing and
    // the call ends in the error and null.
    const NpcKind wanted = kind == "civilian" ? NpcKind::Civilian
                           : kind == "gang"   ? NpcKind::Gang
                           : kind == "police" ? NpcKind::Police
                                              : static_cast<NpcKind>(-1);
    // The first look of the kind wins, so the order of NpcLooks() decides which one is built.
    for (const NpcLookSpec& look : NpcLooks()) {
        if (look.kind != wanted) continue;
        const std::string prefix = std::string(look.name);
        const NpcControllerTemplates controllers = BuildNpcControllerTemplates(prefix);
        GameObject* ragdolls = GameObject::CreateTemplate(prefix + "Ragdolls");
        return BuildNpc(look, ride, controllers, *ragdolls);
    }
    Log::Error("BuildNpcTemplate: no NPC kind \"" + std::string(kind) + "\"");
    return nullptr;
}

}  // namespace vc
