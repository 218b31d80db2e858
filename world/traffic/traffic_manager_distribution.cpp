// TrafficManager: the pedestrian mix of every sidewalk sector, built once the sidewalk graph is in.
#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "framework/pool/pool_manager.h"
#include "framework/streaming/sector_manager.h"
#include "world/npc/base_npc.h"
#include "world/traffic/traffic_manager.h"

namespace vc {
namespace {

std::string PrefabName(const GameObject* prefab) {
    return prefab != nullptr ? prefab->name() : std::string("null");
}

// A marker of the mixes: its sector and its mix, copied once; the sectors that take the mix as it
// is share the copy.
struct MixMarker {
    int sector;
    std::shared_ptr<const PrefabDistribution> mix;
};

using SectorMixes = std::map<int, std::shared_ptr<const PrefabDistribution>>;

// Checks the marker's templates (pre-pooling the good ones) and its weights; logs what is wrong.
void CheckMarker(const CivilianWeightObject& w, PoolManager* pool, int prePooled) {
    for (const PrefabDistribution::Chance& chance : w.Distribution.Chances) {
        GameObject* prefab = chance.Prefab.get();
        if (prefab == nullptr || prefab->GetComponent<BaseNPC>() == nullptr)
            Log::Error("Weight object '" + w.gameObject()->name() +
                       "' contains not suitable prefab = " + PrefabName(prefab));
        else if (pool != nullptr)
            pool->InitPoolingPrefab(prefab, prePooled);
        if (!std::isfinite(chance.Percent) || chance.Percent < 0.0f)
            Log::Error("Weight object '" + w.gameObject()->name() + "' gives " + PrefabName(prefab) +
                       " the weight " + std::to_string(chance.Percent) + "; counted as 0");
    }
}

// The marker's mix in its own sector and the sectors around it that have sidewalk points, blended
// with what an earlier marker left there.
void SpreadMarker(const MixMarker& marker, const SectorManager& sectors, const RoadPointData& sidewalks,
                  SectorMixes& mixes) {
    for (int k : sectors.GetAroundSectors(marker.sector)) {
        if (!sidewalks.ContainsKey(k)) continue;
        auto known = mixes.find(k);
        if (known == mixes.end()) {
            mixes.emplace(k, marker.mix);
        } else {
            const PrefabDistribution* parts[] = {known->second.get(), marker.mix.get()};
            known->second =
                std::make_shared<const PrefabDistribution>(PrefabDistribution::AverageDistribution(parts));
        }
    }
}

// Every sidewalk sector still without a mix blends the three nearest markers (and those tied with
// the third) by inverse distance.
void BlendFarSectors(const std::vector<MixMarker>& markers, const SectorManager& sectors,
                     const RoadPointData& sidewalks, bool logEach, SectorMixes& mixes) {
    std::vector<float> distances(markers.size());
    std::vector<float> sorted;
    std::vector<std::pair<const PrefabDistribution*, float>> nearest;
    for (const RoadPointData::Data& entry : sidewalks.entries()) {
        const int key = entry._index;
        // Points outside the grid never spawn.
        if (key < 0 || mixes.contains(key)) continue;
        for (size_t i = 0; i < markers.size(); ++i)
            distances[i] = sectors.DistanceInSectors(key, markers[i].sector);
        float limit = std::numeric_limits<float>::infinity();
        if (markers.size() > 2) {
            sorted = distances;
            std::nth_element(sorted.begin(), sorted.begin() + 2, sorted.end());
            limit = sorted[2];
        }
        nearest.clear();
        for (size_t i = 0; i < markers.size(); ++i)
            if (distances[i] <= limit) nearest.emplace_back(markers[i].mix.get(), distances[i]);
        auto mix = std::make_shared<const PrefabDistribution>(
            PrefabDistribution::AverageDistanceDistribution(nearest));
        if (logEach) Log::Info("Sector #" + std::to_string(key) + "\n" + mix->GetStatusForLog());
        mixes.emplace(key, std::move(mix));
    }
}

}  // namespace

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
    std::vector<MixMarker> markers;
    markers.reserve(civilianWeightObjects.size());
    for (const Ref<CivilianWeightObject>& ref : civilianWeightObjects) {
        const CivilianWeightObject* w = ref.get();
        if (w == nullptr) continue;
        const int s = sectors->GetSector(w->transform().position());
        if (s < 0) {
            Log::Error("Weight object '" + w->gameObject()->name() +
                       "' lies outside the sector grid; left out");
            continue;
        }
        CheckMarker(*w, pool, PrePooledPerTemplate);
        markers.push_back({s, std::make_shared<const PrefabDistribution>(w->Distribution)});
        SpreadMarker(markers.back(), *sectors, sectorToSidewalkPoints, sectorToPedestrianDestribution);
    }
    BlendFarSectors(markers, *sectors, sectorToSidewalkPoints, DebugShowLines,
                    sectorToPedestrianDestribution);
    Log::Info("Pedestrian mixes: " + std::to_string(sectorToPedestrianDestribution.size()) +
              " sectors from " + std::to_string(markers.size()) + " markers");
}

}  // namespace vc
