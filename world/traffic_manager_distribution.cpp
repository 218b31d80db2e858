// TrafficManager: the pedestrian mix of every sidewalk sector, built once the sidewalk graph is in.
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "framework/pool/pool_manager.h"
#include "framework/streaming/sector_manager.h"
#include "world/base_npc.h"
#include "world/traffic_manager.h"

namespace vc {
namespace {

// Lets the error messages below name a prefab even when the reference is null.
std::string PrefabName(const GameObject* prefab) {
    return prefab != nullptr ? prefab->name() : std::string("null");
}

}  // namespace

// Works in two passes: each marker first gives its mix to the sectors around it, then the sidewalk
// sectors left over get a blend of the nearest markers. The sidewalk index must be filled
// beforehand, since only sectors found in it receive a mix. Both results are cleared first, so a
// repeated call starts afresh.
void TrafficManager::InitDistribution() {
    civilianWeightObjects.clear();
    sectorToPedestrianDestribution.clear();
    if (GameObject* parent = CiviliansWeightPoints.get()) {
        for (CivilianWeightObject* marker : parent->GetComponentsInChildren<CivilianWeightObject>(true))
            civilianWeightObjects.emplace_back(marker);
    }
    SectorManager* sectors = SceneSectors();
    if (sectors == nullptr) {
        if (!civilianWeightObjects.empty()) Log::Error("Pedestrian mixes: the scene has no sector grid");
        return;
    }
    PoolManager* pool = ScenePool();

    struct Marker {
        int sector;
        // Copied once: the sectors that take this marker's mix as it is share the copy.
        std::shared_ptr<const PrefabDistribution> mix;
    };
    std::vector<Marker> markers;
    markers.reserve(civilianWeightObjects.size());
    auto& mixes = sectorToPedestrianDestribution;
    for (const Ref<CivilianWeightObject>& ref : civilianWeightObjects) {
        const CivilianWeightObject* w = ref.get();
        if (w == nullptr) continue;
        const int s = sectors->GetSector(w->transform().position());
        // A marker left out here takes no part in either pass, and its prefabs are not pooled
        // ahead.
        if (s < 0) {
            Log::Error("Weight object '" + w->gameObject()->name() +
                       "' lies outside the sector grid; left out");
            continue;
        }
        // These checks log and pool ahead but drop nothing: the distribution is copied afterwards
        // with all its entries.
        for (const PrefabDistribution::Chance& chance : w->Distribution.Chances) {
            GameObject* prefab = chance.Prefab.get();
            if (prefab == nullptr || prefab->GetComponent<BaseNPC>() == nullptr)
                Log::Error("Weight object '" + w->gameObject()->name() +
                           "' contains not suitable prefab = " + PrefabName(prefab));
            else if (pool != nullptr)
                pool->InitPoolingPrefab(prefab, PrePooledPerTemplate);
            // The finite test is needed for NaN, which would pass the comparison with zero.
            if (!std::isfinite(chance.Percent) || chance.Percent < 0.0f)
                Log::Error("Weight object '" + w->gameObject()->name() + "' gives " + PrefabName(prefab) +
                           " the weight " + std::to_string(chance.Percent) + "; counted as 0");
        }
        markers.push_back({s, std::make_shared<const PrefabDistribution>(w->Distribution)});
        const Marker& marker = markers.back();
        for (int k : sectors->GetAroundSectors(s)) {
            if (!sectorToSidewalkPoints.ContainsKey(k)) continue;
            auto known = mixes.find(k);
            if (known == mixes.end()) {
                mixes.emplace(k, marker.mix);
            } else {
                // The sector gets a new object because the old mix may be shared with other
                // sectors. The earlier blend enters as a single part: a third marker is averaged
                // with the result of the first two, so marker order can matter.
                const PrefabDistribution* parts[] = {known->second.get(), marker.mix.get()};
                known->second = std::make_shared<const PrefabDistribution>(
                    PrefabDistribution::AverageDistribution(parts));
            }
        }
    }

    std::vector<float> distances(markers.size());
    std::vector<float> sorted;
    std::vector<std::pair<const PrefabDistribution*, float>> nearest;
    for (const RoadPointData::Data& entry : sectorToSidewalkPoints.entries()) {
        const int key = entry._index;
        // Points outside the grid never spawn.
        if (key < 0 || mixes.contains(key)) continue;
        for (size_t i = 0; i < markers.size(); ++i)
            distances[i] = sectors->DistanceInSectors(key, markers[i].sector);
        // With one or two markers the limit stays infinite and all of them are used.
        float limit = std::numeric_limits<float>::infinity();
        if (markers.size() > 2) {
            // Sorting works on a copy because distances must keep matching markers by index.
            sorted = distances;
            // Puts the third smallest distance at index 2. Distances 5, 1, 3, 2, 3 give a limit of
            // 3, so four markers are blended: the two nearest and both at 3.
            std::nth_element(sorted.begin(), sorted.begin() + 2, sorted.end());
            limit = sorted[2];
        }
        nearest.clear();
        for (size_t i = 0; i < markers.size(); ++i)
            if (distances[i] <= limit) nearest.emplace_back(markers[i].mix.get(), distances[i]);
        // Without any markers the list is empty, yet the sector still gets an entry, built from
        // that empty list.
        auto mix = std::make_shared<const PrefabDistribution>(
            PrefabDistribution::AverageDistanceDistribution(nearest));
        if (DebugShowLines) Log::Info("Sector #" + std::to_string(key) + "\n" + mix->GetStatusForLog());
        // The mix is moved away here, so the logging has to come before.
        mixes.emplace(key, std::move(mix));
    }
    Log::Info("Pedestrian mixes: " + std::to_string(mixes.size()) + " sectors from " +
              std::to_string(markers.size()) + " markers");
}

}  // namespace vc
