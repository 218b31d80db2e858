// TrafficManager: the spawn tick, the spawn search and the pedestrian slots.
#include <algorithm>
#include <exception>

#include "characters/player_interactions_manager.h"
#include "characters/sensors/water_sensor.h"
#include "engine/core/log.h"
#include "engine/physics/physics.h"
#include "framework/pool/pool_manager.h"
#include "framework/streaming/sector_manager.h"
#include "world/npc/base_npc.h"
#include "world/status/base_status_npc.h"
#include "world/factions/factions_manager.h"
#include "world/npc/pedestrian_humanoid_controller.h"
#include "world/npc/smart_humanoid_controller.h"
#include "world/traffic/traffic_manager.h"

namespace vc {

// Tops up the pedestrians by at most one per call. SpawnTraffic picks sectors and points near the
// camera, SpawnPedestrtianAtPoint finds a free lane, and SpawnPedestrian takes the NPC from the
// pool and gives it a controller. The count goes up here from the returned number, and comes down
// in the pool event that SpawnPedestrian registers.
void TrafficManager::SpawnTick() {
    // FreePedestrianSlot subtracts without a floor. Left at -2 with a maximum of 12, the count
    // would let 14 pedestrians in.
    if (currentPedestrianCount < 0) currentPedestrianCount = 0;
    // Cars come with the vehicle spawn lists; until then the vehicle step has nothing to spawn.
    if (MaxCountPedestrians - currentPedestrianCount >= 1) {
        // Made on the first tick that needs it and kept, so later ticks don't build the function
        // object again.
        if (!spawnPedestrian_) spawnPedestrian_ = [this](RoadPoint* p) { return SpawnPedestrtianAtPoint(p); };
        currentPedestrianCount += SpawnTraffic(1, sectorToSidewalkPoints, spawnPedestrian_);
    }
    // No fast-spawn areas yet: the cooldown stays the scene's.
    TransformerSpawnCooldown = deffTransformerSpawnTime;
}

int TrafficManager::SpawnTraffic(int countToSpawn, RoadPointData& sectorToPoints,
                                 const SpawnAtPoint& spawnAtPoint) {
    if (countToSpawn <= 0 || !spawnAtPoint) return 0;
    SectorManager* sectors = SceneSectors();
    if (sectors == nullptr) return 0;
    currentActiveSectors.clear();
    sectors->GetAllActiveSectorsNonAlloc(currentActiveSectors);
    const Vector3 centre = sectors->DynamicWorldCenter();
    const int sectorCount = static_cast<int>(currentActiveSectors.size());
    if (sectorCount == 0) return 0;
    int spawned = 0;
    // The random start wraps round, so each listed sector is visited at most once: with 4 sectors
    // and a start of 2 the order is 2, 3, 0, 1. The points inside a sector are walked the same
    // way.
    const int firstSector = RandomBelow(sectorCount);
    for (int s = 0; s < sectorCount && spawned < countToSpawn; ++s) {
        const std::vector<RoadPoint*>* list =
            sectorToPoints[currentActiveSectors[(firstSector + s) % sectorCount]];
        if (list == nullptr || list->empty()) continue;
        const int n = static_cast<int>(list->size());
        const int firstPoint = RandomBelow(n);
        for (int k = 0; k < n && spawned < countToSpawn; ++k) {
            RoadPoint* point = (*list)[static_cast<size_t>((firstPoint + k) % n)];
            // Compares squares to avoid a root: the limit is 45 * 45 = 2025, and a point at
            // exactly 45 m is already too far. Height counts in the distance too.
            if ((point->Point - centre).SqrMagnitude() >= SpawnRadius * SpawnRadius) continue;
            // A refused point costs nothing; the search moves on to the next one until the count
            // is reached or the points run out.
            if (spawnAtPoint(point)) ++spawned;
        }
    }
    return spawned;
}

bool TrafficManager::SpawnPedestrtianAtPoint(RoadPoint* point) {
    if (point == nullptr || point->RoadLinks.empty()) return false;
    RoadPoint* to = BestDestinationPoint(point);
    if (to == nullptr || point->LineCount < 1) return false;
    const int lineCount = point->LineCount;
    // This draw is only a starting offset; the loop turns it into a lane number from 1 up. With 3
    // lanes, a draw of 2 tries lanes 3, 1 and 2, each once.
    int lane = RandomBelow(lineCount);
    const auto mix = sectorToPedestrianDestribution.find(SectorOf(point->Point));
    for (int i = 0; i < lineCount; ++i) {
        lane = lane % lineCount + 1;
        Vector3 start, end;
        CalcTargetSidewalkPoint(point, to, lane, start, end);
        if (Physics::CheckSphere(start, 0.0f, CollisionDetectionLayes)) continue;
        // The mix belongs to the point's sector, not to the lane, so without one no other lane
        // could succeed.
        if (mix == sectorToPedestrianDestribution.end()) return false;
        // The first free lane decides: if the pool or the mix gives nothing, the remaining lanes
        // are not tried.
        return SpawnPedestrian(*mix->second, point, to, lane, start);
    }
    return false;
}

bool TrafficManager::SpawnPedestrian(const PrefabDistribution& mix, RoadPoint* from, RoadPoint* to, int lane,
                                     Vector3 start) {
    GameObject* prefab = mix.GetRandomPrefab();
    PoolManager* pool = ScenePool();
    if (prefab == nullptr || pool == nullptr) return false;
    GameObject* taken = nullptr;
    // A throwing pool costs just this attempt: the false result leaves the pedestrian count as it
    // was.
    try {
        taken = pool->GetFromPool(prefab, start, Quaternion::identity());
    } catch (const std::exception& e) {
        Log::Error({"Pedestrian '", prefab->name(), "' not spawned: ", e.what()});
        return false;
    }
    BaseNPC* npc = taken != nullptr ? taken->GetComponent<BaseNPC>() : nullptr;
    // An object without a BaseNPC goes back before the return event is registered, so the count is
    // not lowered for something never counted.
    if (npc == nullptr) {
        if (taken != nullptr) pool->ReturnToPool(taken);
        return false;
    }
    spawnedNpcs.emplace_back(npc);
    // The event captures a Ref instead of the bare pointer, because the NPC may return after the
    // manager is gone; the handler then does nothing.
    pool->AddBeforeReturnEvent(
        taken, PoolManager::PoolEvent(this, [self = Ref<TrafficManager>(this)](GameObject* o) {
            if (TrafficManager* m = self.get()) {
                m->ForgetNpc(o);
                --m->currentPedestrianCount;
            }
        }));
    if (WaterSensor* water = npc->WaterSensor.get()) water->Reset();
    taken->transform().SetParent(&transform(), true);
    taken->transform().SetRotation(Quaternion::identity());

    // An NPC without a status is treated as NoneFaction. Without a factions manager the relation
    // is never asked, and the NPC becomes an ordinary pedestrian.
    const BaseStatusNPC* status = npc->StatusNpc.get();
    const Faction faction = status != nullptr ? status->Faction : Faction::NoneFaction;
    FactionsManager* factions = FactionsManager::InstanceOrNull();
    BaseControllerNPC* controller = nullptr;
    if (factions != nullptr && factions->GetPlayerRelations(faction) == Relations::Hostile) {
        // ChangeController hands the new controller back through its second argument. If that
        // stays null or is of another type, the cast gives null and the set-up is skipped.
        npc->ChangeController(NPCControllerType::Smart, controller);
        if (auto* smart = dynamic_cast<SmartHumanoidController*>(controller)) {
            const PlayerInteractionsManager* players = PlayerInteractionsManager::Instance();
            smart->AddTarget(players != nullptr ? players->PlayerEntity() : nullptr, false);
            smart->InitBackToDummyLogic();
        }
    } else {
        npc->ChangeController(NPCControllerType::Pedestrian, controller);
        npc->QuietControllerType = NPCControllerType::Pedestrian;
        if (auto* pedestrian = dynamic_cast<PedestrianHumanoidController*>(controller))
            pedestrian->InitPedestrianPath(from, to, lane);
    }
    return true;
}

// A null NPC just reserves a slot in the count. Unlike in SpawnPedestrian, the event registered
// here leaves the count alone, so the slot must be given back through FreePedestrianSlot.
void TrafficManager::TakePedestrianSlot(BaseNPC* npc) {
    ++currentPedestrianCount;
    if (npc == nullptr) return;
    spawnedNpcs.push_back(Ref<BaseNPC>(npc));
    PoolManager* pool = ScenePool();
    if (pool == nullptr) return;
    pool->AddBeforeReturnEvent(
        npc, PoolManager::PoolEvent(&spawnedNpcs, [self = Ref<TrafficManager>(this)](GameObject* o) {
            if (TrafficManager* m = self.get()) m->ForgetNpc(o);
        }));
}

void TrafficManager::FreePedestrianSlot() {
    --currentPedestrianCount;
}

void TrafficManager::ForgetNpc(GameObject* object) {
    // Also sweeps out entries whose NPC no longer exists, so the list does not collect dead
    // references.
    std::erase_if(spawnedNpcs, [object](const Ref<BaseNPC>& npc) {
        const BaseNPC* n = npc.get();
        return n == nullptr || n->gameObject() == object;
    });
}

// Can differ from currentPedestrianCount, which also includes slots taken without an NPC.
int TrafficManager::PedestriansInUse() const {
    return static_cast<int>(std::count_if(spawnedNpcs.begin(), spawnedNpcs.end(),
                                          [](const Ref<BaseNPC>& npc) { return npc.get() != nullptr; }));
}

}  // namespace vc
