// TrafficManager: the debug drawing of every lane segment and the map-building helpers.
#include <string>

#include "engine/core/log.h"
#include "engine/render/line_renderer.h"
#include "world/roads/node.h"
#include "world/roads/road_map_file.h"
#include "world/traffic/traffic_manager.h"

namespace vc {
namespace {

// A short upright tick standing for the sphere an editor would draw at a lane end.
void AddTick(GameObject& segment, Vector3 at, float radius, Color color) {
    // Each call adds its own renderer, so one segment object carries three: the lane and a tick at
    // either end. The tick reaches radius below and above the point, so 0.6 gives a 1.2 m line.
    auto* tick = segment.AddComponent<engine::LineRenderer>();
    tick->SetWidth(radius);
    tick->SetColor(color);
    tick->SetPositions({at - Vector3{0.0f, radius, 0.0f}, at + Vector3{0.0f, radius, 0.0f}});
}

}  // namespace

// Walks both loaded point lists, so it has to run after the graphs are in; points added later get
// no lines.
void TrafficManager::BuildDebugLines() {
    if (debugLines_.get() != nullptr) return;
    GameObject* root = GameObject::Create("TrafficDebugLines", gameObject());
    debugLines_ = root;
    const Color blue{0.0f, 0.0f, 1.0f, 1.0f};
    const Color green{0.0f, 1.0f, 0.0f, 1.0f};
    const Color yellow{1.0f, 0.92f, 0.016f, 1.0f};
    auto draw = [&](const std::vector<RoadPoint*>& list, bool vehicle) {
        // With the default widths this gives 0.6 for vehicle lanes and 0.15 for sidewalks; the
        // lane line itself is drawn at half of that.
        const float radius = vehicle ? 0.2f * RoadLineSize : 0.5f * SideWalkLineSize;
        for (const RoadPoint* from : list) {
            for (size_t i = 0; i < from->RoadLinks.size(); ++i) {
                const RoadPoint* to = from->LinkTarget(i);
                if (to == nullptr) continue;
                // Lanes count from 1, as the segment calculations expect. A link stored at both of
                // its points is drawn once from each side.
                for (int line = 1; line <= from->LineCount; ++line) {
                    Vector3 start, end;
                    if (vehicle)
                        CalcTargetPoint(from, to, line, start, end);
                    else
                        CalcTargetSidewalkPoint(from, to, line, start, end);
                    GameObject* segment = GameObject::Create(vehicle ? "RoadLane" : "SidewalkLane", root);
                    auto* lane = segment->AddComponent<engine::LineRenderer>();
                    lane->SetWidth(radius * 0.5f);
                    lane->SetColor(blue);
                    lane->SetPositions({start, end});
                    AddTick(*segment, start, radius, green);
                    AddTick(*segment, end, radius, yellow);
                }
            }
        }
    };
    draw(listRoadPoints, true);
    draw(listPointsSidewalk, false);
}

// Existing node links stay and duplicates are not looked for, so a second call appends the same
// links again.
void TrafficManager::ProblemFixer() {
    for (Node* node : GetComponentsInChildren<Node>(true)) {
        for (const Ref<Node>& link : node->Links) node->NodeLinks.push_back({link, 0.0f});
    }
}

void TrafficManager::AssignValues() {
    const RoadMapFile file = RoadMapFile::Read(RoadMapFile::Candidates(SerializedMapForVehicle));
    file.LogMessages();
    if (!file.loaded) return;
    RoadMap map = RoadMap::Build(file.data);
    // These raw pointers stay valid after Release, because moving a unique_ptr does not move the
    // point it owns.
    std::vector<RoadPoint*> loaded = map.points();
    Log::Info("AssignValues: " + std::to_string(loaded.size()) + " road points from " + file.path);
    // The shorter list sets the limit: with 8 points and 5 nodes, points 5 to 7 keep their
    // positions from the file. Points must be moved before AddPoints, which files them by sector.
    for (size_t i = 0; i < loaded.size() && i < myNodes.size(); ++i)
        if (const GameObject* node = myNodes[i].get()) loaded[i]->Point = node->transform().position();
    for (auto& p : map.Release()) ownedPoints_.push_back(std::move(p));
    AddPoints(loaded, sectorToRoadPoints, listRoadPoints);
}

}  // namespace vc
