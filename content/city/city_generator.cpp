/*
 * Computes a city layout as plain data from a seed and a fixed lattice of street lines. Streets
 * come first; the road and sidewalk graphs follow from them, then buildings, ramps, ground,
 * markers and parking spots. Generate runs a fresh Builder, whose steps pass their results on
 * through member tables such as segments_, nodePoint_ and corners_. Graph points are referred to
 * by index, and random draws come from one shared sequence, so adding, dropping or moving a draw
 * shifts the results of later ones.
 */
#include "content/city/city_generator.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>

#include "content/city/city_quest_sites.h"
#include "content/city/city_random.h"
#include "content/player_builder.h"

namespace vc {
namespace {

// Being the largest float, it loses every std::min against a real limit: where the bypass meets a
// 60 street, the crossroad gets 60.
constexpr float kNoLimit = std::numeric_limits<float>::max();

// Street lines: columns run along Z at these X, rows along X at these Z.
constexpr std::array<float, 21> kCols{-726, -660, -572, -500, -440, -390, -348, -295, -240, -188, -108,
                                      -30,  60,   130,  205,  290,  360,  420,  510,  580,  650};
constexpr std::array<float, 21> kRows{-392, -315, -221, -145, -82, -23, 22,  78,  135, 193, 264,
                                      323,  390,  456,  540,  632, 710, 770, 840, 934, 1039};
constexpr int kNC = static_cast<int>(kCols.size());
constexpr int kNR = static_cast<int>(kRows.size());
// West of this column the streets run the city's full depth; east of it the bay begins north of
// the waterfront row.
constexpr int kWestLastCol = 9;
// Column 9 is the street at X -188 and row 11 the one at Z 323. Inserting a line before them moves
// the bay edge, and also the landmarks, garage and metro corners, which are given by index too.
constexpr int kWaterfrontRow = 11;

// The jump lots: no street, building or kerb inside.
constexpr std::array<CityArea, 2> kOpenLots{{{-27, -152, 200, -122}, {422, 5, 507, 100}}};

struct StreetClass {
    int lanes = 1;
    float spacer = 0;
    float limit = 40;
    bool arterial = false;
    // lanes counts one direction and spacer is half the median, so {3, 1.5} reaches three lane
    // widths plus 1.5 m to each side of the centre line.
    float halfWidth() const { return spacer + lanes * CityLayout::kLaneWidth; }
};

StreetClass ColumnClass(int i, CityRandom& random) {
    if (i == 2) return {3, 1.5f, 70, true};  // the western boulevard, with a median
    if (i == 4 || i == 7 || i == 9 || i == 18) return {2, 0, 60, true};
    // Single lanes past the ends of the long jump, so its ramps stay clear of the traffic.
    if (i == 11 || i == 14) return {1, 0, 40, false};
    // A braced list is evaluated left to right, so the lane draw comes before the limit draw. The
    // columns fixed above draw nothing.
    return {random.Chance(0.3) ? 2 : 1, 0, random.Chance(0.5) ? 50.0f : 40.0f, false};
}

StreetClass RowClass(int j, CityRandom& random) {
    if (j == 0) return {2, 1.0f, kNoLimit, true};  // the southern bypass has no limit
    if (j == 2 || j == 6 || j == 11 || j == 13 || j == 16 || j == 18) return {2, 0, 60, true};
    return {random.Chance(0.3) ? 2 : 1, 0, random.Chance(0.5) ? 50.0f : 40.0f, false};
}

bool ColumnReachesRow(int i, int j) { return i <= kWestLastCol || j <= kWaterfrontRow; }
// The same condition as ColumnReachesRow with the arguments swapped. MakeSegments passes the far
// end of a piece, so no piece reaches into the bay.
bool RowReachesColumn(int j, int i) { return j <= kWaterfrontRow || i <= kWestLastCol; }

bool SegmentInOpenLot(float x0, float z0, float x1, float z1) {
    for (const CityArea& lot : kOpenLots) {
        // Compares bounding boxes, which is exact for pieces that run along an axis; touching the
        // edge counts as inside. Row -145 from X -30 to 60 crosses the first lot and is left out.
        if (std::max(x0, x1) >= lot.minX && std::min(x0, x1) <= lot.maxX && std::max(z0, z1) >= lot.minZ &&
            std::min(z0, z1) <= lot.maxZ)
            return true;
    }
    return false;
}

float DistanceToSegment(float px, float pz, float ax, float az, float bx, float bz, float& t) {
    const float dx = bx - ax, dz = bz - az;
    const float len2 = dx * dx + dz * dz;
    // t is the place of the nearest point along the segment, 0 at a and 1 at b. For (5, 3) against
    // (0, 0) to (20, 0) it is 0.25 and the distance is 3. A segment of no length gives t = 0,
    // avoiding a division by zero.
    t = len2 > 0 ? std::clamp(((px - ax) * dx + (pz - az) * dz) / len2, 0.0f, 1.0f) : 0.0f;
    const float qx = ax + dx * t - px, qz = az + dz * t - pz;
    return std::sqrt(qx * qx + qz * qz);
}

// A street piece of the lattice: from node a to node b, vertical (along a column) or not.
struct Segment {
    // Node ids. MakeSegments puts the southern or western end in a, and BuildSidewalks relies on
    // that when it picks which corners to join.
    int a = -1, b = -1;
    bool vertical = false;
    int line = 0;  // column or row index
    bool present = true;
    std::vector<float> splits;  // extra points (0..1) beside quest targets
};

// Rows follow each other, 21 nodes apiece: column 3 of row 15 is 318. NodePosition and
// BuildSidewalks undo this with % and /, so the three must change together.
int NodeId(int i, int j) { return i + j * kNC; }

// Holds the working state of one generation. Run moves the layout out at its end, so an instance
// serves for a single run.
class Builder {
public:
    explicit Builder(std::uint64_t seed) : random_(seed) { layout_.seed = seed; }

    // The order matters beyond the random sequence: quest splits need the final set of streets,
    // sidewalks need nodePoint_, metro sites need corners_, and parking needs the crossroads,
    // streets and ramps already in the layout.
    CityLayout Run() {
        for (int i = 0; i < kNC; ++i) cols_[i] = ColumnClass(i, random_);
        for (int j = 0; j < kNR; ++j) rows_[j] = RowClass(j, random_);
        MakeSegments();
        CloseSideStreets();
        PlaceQuestSplits();
        BuildVehicleGraph();
        BuildSidewalks();
        PlaceSitesAndBuildings();
        PlaceRamps();
        PlaceGroundAndWater();
        PlaceSpawnMarkers();
        // Last: nothing above reads the spots, so the rest of the city stays as it was.
        PlaceParkingSpots();
        return std::move(layout_);
    }

private:
    Vector3 NodePosition(int node) const {
        return {kCols[node % kNC], CityLayout::kRoadY, kRows[node / kNC]};
    }
    const StreetClass& ClassOf(const Segment& s) const { return s.vertical ? cols_[s.line] : rows_[s.line]; }

    void MakeSegments() {
        for (int j = 0; j < kNR; ++j) {
            for (int i = 0; i < kNC; ++i) {
                // Each node adds the piece to its north and the piece to its east, so every
                // lattice edge is considered once.
                if (j + 1 < kNR && ColumnReachesRow(i, j + 1) &&
                    !SegmentInOpenLot(kCols[i], kRows[j], kCols[i], kRows[j + 1]))
                    segments_.push_back({NodeId(i, j), NodeId(i, j + 1), true, i, true, {}});
                if (i + 1 < kNC && RowReachesColumn(j, i + 1) &&
                    !SegmentInOpenLot(kCols[i], kRows[j], kCols[i + 1], kRows[j]))
                    segments_.push_back({NodeId(i, j), NodeId(i + 1, j), false, j, true, {}});
            }
        }
    }

    std::vector<int> Arms() const {
        std::vector<int> arms(kNC * kNR, 0);
        for (const Segment& s : segments_)
            if (s.present) ++arms[s.a], ++arms[s.b];
        return arms;
    }

    // Floods outward from one node that has a street and compares the count reached with all nodes
    // that have one. Nodes without streets are ignored, and a network with no streets counts as
    // not connected.
    bool Connected() const {
        std::vector<std::vector<int>> next(kNC * kNR);
        int start = -1, nodes = 0;
        for (const Segment& s : segments_) {
            if (!s.present) continue;
            next[s.a].push_back(s.b);
            next[s.b].push_back(s.a);
            start = s.a;
        }
        for (const auto& n : next) nodes += n.empty() ? 0 : 1;
        if (start < 0) return false;
        std::vector<char> seen(next.size(), 0);
        std::vector<int> work{start};
        seen[start] = 1;
        int reached = 1;
        while (!work.empty()) {
            int n = work.back();
            work.pop_back();
            for (int m : next[n])
                if (!seen[m]) seen[m] = 1, ++reached, work.push_back(m);
        }
        return reached == nodes;
    }

    // Some side streets are closed to join blocks. A closure never leaves a dead end or a bend, never
    // touches a street a quest runs along, and never cuts the network in two.
    void CloseSideStreets() {
        for (Segment& s : segments_) {
            // Arterials are skipped before the draw, so they use up no random number. Each other
            // piece draws once, whether or not the later tests let it close.
            if (ClassOf(s).arterial || !random_.Chance(0.15)) continue;
            const Vector3 a = NodePosition(s.a), b = NodePosition(s.b);
            bool nearQuest = false;
            for (const Vector3& q : CityQuestSites::kGroundPoints) {
                float t = 0;
                if (DistanceToSegment(q.x, q.z, a.x, a.z, b.x, b.z, t) < 40.0f) nearQuest = true;
            }
            if (nearQuest) continue;
            // Counted afresh for each candidate, because earlier closures have already taken arms
            // away. Four at both ends means at least three remain, so each end is still a
            // junction.
            std::vector<int> arms = Arms();
            if (arms[s.a] < 4 || arms[s.b] < 4) continue;
            s.present = false;
            // The piece is closed on trial and opened again if some street could no longer be
            // reached.
            if (!Connected()) s.present = true;
        }
    }

    // A road point right beside every quest target.
    void PlaceQuestSplits() {
        for (const Vector3& q : CityQuestSites::kGroundPoints) {
            // The pointer stays valid because segments_ does not grow after MakeSegments.
            Segment* best = nullptr;
            float bestDistance = std::numeric_limits<float>::max(), bestT = 0;
            for (Segment& s : segments_) {
                if (!s.present) continue;
                const Vector3 a = NodePosition(s.a), b = NodePosition(s.b);
                float t = 0;
                const float d = DistanceToSegment(q.x, q.z, a.x, a.z, b.x, b.z, t);
                if (d < bestDistance) bestDistance = d, best = &s, bestT = t;
            }
            if (best == nullptr) continue;
            const float length = Vector3::Distance(NodePosition(best->a), NodePosition(best->b));
            // Within 3 m of an end the crossroad's own point is near enough: on an 80 m street t =
            // 0.02 is 1.6 m from the start, so no split is added. The test below likewise drops a
            // split less than 3 m from another.
            if (bestT * length < 3.0f || (1.0f - bestT) * length < 3.0f) continue;
            bool close = false;
            for (float t : best->splits)
                if (std::fabs(t - bestT) * length < 3.0f) close = true;
            if (!close) best->splits.push_back(bestT);
        }
        // BuildVehicleGraph chains from split to split on its way from a to b, so they must be in
        // rising order; out of order the road would double back.
        for (Segment& s : segments_) std::sort(s.splits.begin(), s.splits.end());
    }

    static void Link(CityGraph& graph, int a, int b, float spacer) {
        // Links are stored at both ends together, so looking at one end is enough to find a
        // duplicate.
        for (const CityGraphLink& l : graph.points[a].links)
            if (l.to == b) return;
        graph.points[a].links.push_back({b, spacer});
        graph.points[b].links.push_back({a, spacer});
    }
    // Returns the new point's index. Points are appended and not removed, so indices held in other
    // tables stay valid.
    static int AddPoint(CityGraph& graph, Vector3 p, int lines, float limit) {
        graph.points.push_back({p, lines, limit, {}});
        return static_cast<int>(graph.points.size()) - 1;
    }
    // Joins a and b with evenly spaced points no more than `step` apart.
    static void Chain(CityGraph& graph, int a, int b, float step, int lines, float limit, float spacer) {
        // Copies, not references: AddPoint may grow the vector and move its points while the chain
        // is being built.
        const Vector3 pa = graph.points[a].position, pb = graph.points[b].position;
        // 95 m with a step of 30 gives 4 pieces of 23.75 m and three new points. At least one
        // piece remains for ends that are closer than a step, which are linked directly.
        const int pieces = std::max(1, static_cast<int>(std::ceil(Vector3::Distance(pa, pb) / step)));
        int previous = a;
        for (int k = 1; k < pieces; ++k) {
            const int p = AddPoint(graph, Vector3::LerpUnclamped(pa, pb, static_cast<float>(k) / pieces), lines, limit);
            Link(graph, previous, p, spacer);
            previous = p;
        }
        Link(graph, previous, b, spacer);
    }

    void BuildVehicleGraph() {
        CityGraph& graph = layout_.vehicleGraph;
        const std::vector<int> arms = Arms();
        // Nodes that no street reaches keep -1, so an index taken from this table needs a node
        // with at least one present piece.
        nodePoint_.assign(kNC * kNR, -1);
        // Crossroads take the widest and the slowest street that meets there.
        std::vector<int> lanes(kNC * kNR, 0);
        std::vector<float> limits(kNC * kNR, kNoLimit);
        for (const Segment& s : segments_) {
            if (!s.present) continue;
            for (int n : {s.a, s.b}) {
                lanes[n] = std::max(lanes[n], ClassOf(s).lanes);
                limits[n] = std::min(limits[n], ClassOf(s).limit);
            }
        }
        for (int n = 0; n < kNC * kNR; ++n) {
            if (arms[n] == 0) continue;
            nodePoint_[n] = AddPoint(graph, NodePosition(n), lanes[n], limits[n]);
            // A node with one or two arms still gets a road point, but counts as a dead end, bend
            // or straight passage and not as a crossroad.
            if (arms[n] >= 3) layout_.crossroads.push_back(nodePoint_[n]);
        }
        for (const Segment& s : segments_) {
            if (!s.present) continue;
            const StreetClass& street = ClassOf(s);
            const Vector3 a = NodePosition(s.a), b = NodePosition(s.b);
            layout_.streets.push_back({a, b, street.lanes, street.limit, street.spacer, street.halfWidth(), street.arterial});
            int previous = nodePoint_[s.a];
            // Each split becomes a real point, and the chain is filled in on both sides of it.
            // Without splits the call after the loop covers the whole street.
            for (float t : s.splits) {
                const int p = AddPoint(graph, Vector3::LerpUnclamped(a, b, t), street.lanes, street.limit);
                Chain(graph, previous, p, CityGenerator::kVehicleStep, street.lanes, street.limit, street.spacer);
                previous = p;
            }
            Chain(graph, previous, nodePoint_[s.b], CityGenerator::kVehicleStep, street.lanes, street.limit, street.spacer);
        }
    }

    // Half width of the street along a column (or row) at a node, 0 when none meets it there.
    float HalfWidthAt(int node, bool vertical) const {
        float w = 0;
        for (const Segment& s : segments_)
            if (s.present && s.vertical == vertical && (s.a == node || s.b == node)) w = std::max(w, ClassOf(s).halfWidth());
        return w;
    }

    void BuildSidewalks() {
        CityGraph& graph = layout_.sidewalkGraph;
        const std::vector<int> arms = Arms();
        corners_.assign(kNC * kNR, {-1, -1, -1, -1});
        const float kerb = CityLayout::kSidewalkWidth * 0.5f;
        for (int n = 0; n < kNC * kNR; ++n) {
            if (arms[n] == 0) continue;
            const float wv = HalfWidthAt(n, true), wh = HalfWidthAt(n, false);
            // An offset of 0 means no street runs that way here, so the corners on either side of
            // the missing street fall together.
            const float ox = wv > 0 ? wv + kerb : 0, oz = wh > 0 ? wh + kerb : 0;
            const Vector3 c = NodePosition(n);
            auto corner = [&](float sx, float sz) {
                return AddPoint(graph, {c.x + sx * ox, CityLayout::kSidewalkY, c.z + sz * oz},
                                CityGenerator::kSidewalkLanes, kNoLimit);
            };
            // 0 NE, 1 NW, 2 SW, 3 SE; a missing street merges the corners on either side of it.
            std::array<int, 4>& k = corners_[n];
            k[0] = corner(1, 1);
            k[1] = ox > 0 ? corner(-1, 1) : k[0];
            k[3] = oz > 0 ? corner(1, -1) : k[0];
            // Where only a column passes, the north and south corners are one, so this is the
            // north-west point; where only a row passes, it is the south-east one. Either way two
            // points remain, one on each side of the street.
            k[2] = ox > 0 && oz > 0 ? corner(-1, -1) : (ox > 0 ? k[1] : k[3]);
            // Around the crossroad: each side crosses one arm (north, west, south, east).
            const int i = n % kNC, j = n / kNC;
            // Ordered to match the corners: the walk from corner 0 to 1 crosses the north arm, 1
            // to 2 the west, 2 to 3 the south and 3 to 0 the east. A neighbour may exist with no
            // street to it, so HasSegment still decides.
            const std::array<int, 4> armNode{j + 1 < kNR ? NodeId(i, j + 1) : -1, i > 0 ? NodeId(i - 1, j) : -1,
                                             j > 0 ? NodeId(i, j - 1) : -1, i + 1 < kNC ? NodeId(i + 1, j) : -1};
            bool signalled = false;
            // Lights need a crossroad of three or more arms with at least one arterial among them;
            // others stay without signals.
            if (arms[n] >= 3) {
                for (const Segment& s : segments_)
                    if (s.present && (s.a == n || s.b == n) && ClassOf(s).arterial) signalled = true;
            }
            for (int side = 0; side < 4; ++side) {
                const int from = k[side], to = k[(side + 1) % 4];
                const bool arm = armNode[side] >= 0 && HasSegment(n, armNode[side]);
                if (from != to) {
                    // Linked even without an arm, where the line is just sidewalk passing the
                    // closed side of a T-junction; it is listed as a crossing only if a street is
                    // there.
                    Link(graph, from, to, 0);
                    if (arm) layout_.crossings.push_back({graph.points[from].position, graph.points[to].position, nodePoint_[n]});
                }
                // Traffic coming in along this arm meets its light at the corner on its right:
                // from the north that is the north-west corner, and so on round the crossroad.
                if (signalled && arm) {
                    // Each yaw points out along its arm, towards the arriving traffic: 0 is north
                    // (+Z), 270 west, 180 south and 90 east.
                    constexpr std::array<float, 4> kFacing{0, 270, 180, 90};
                    // The last value is false for the north and south arms and true for the west
                    // and east ones, so facing lights share it.
                    layout_.trafficLights.push_back(
                        {graph.points[k[(side + 1) % 4]].position, kFacing[side], nodePoint_[n], side % 2 == 1});
                }
            }
        }
        for (const Segment& s : segments_) {
            if (!s.present) continue;
            const auto& ka = corners_[s.a];
            const auto& kb = corners_[s.b];
            // Vertical: east side NE(a)-SE(b), west side NW(a)-SW(b). Rows: north NE(a)-NW(b), south SE(a)-SW(b).
            const std::array<std::pair<int, int>, 2> sides =
                s.vertical ? std::array<std::pair<int, int>, 2>{{{ka[0], kb[3]}, {ka[1], kb[2]}}}
                           : std::array<std::pair<int, int>, 2>{{{ka[0], kb[1]}, {ka[3], kb[2]}}};
            for (auto [from, to] : sides)
                Chain(graph, from, to, CityGenerator::kSidewalkStep, CityGenerator::kSidewalkLanes, kNoLimit, 0);
        }
    }

    bool HasSegment(int a, int b) const {
        for (const Segment& s : segments_)
            if (s.present && ((s.a == a && s.b == b) || (s.a == b && s.b == a))) return true;
        return false;
    }

    // The buildable ground of the block between columns i, i+1 and rows j, j+1.
    CityArea BlockArea(int i, int j) const {
        // Leaves 1 m between sidewalk and building ground. Widths come from the column and row
        // classes, so the strip along a closed piece stays unbuilt as well. A narrow block can
        // come out tiny or inverted, and the ordinary-block loop filters that by size.
        const float kerb = CityLayout::kSidewalkWidth + 1.0f;
        return {kCols[i] + cols_[i].halfWidth() + kerb, kRows[j] + rows_[j].halfWidth() + kerb,
                kCols[i + 1] - cols_[i + 1].halfWidth() - kerb, kRows[j + 1] - rows_[j + 1].halfWidth() - kerb};
    }

    static bool Overlaps(const CityArea& a, const CityArea& b) {
        return a.maxX >= b.minX && a.minX <= b.maxX && a.maxZ >= b.minZ && a.minZ <= b.maxZ;
    }

    static bool CoversQuestPoint(const CityArea& a, float margin) {
        for (const Vector3& q : CityQuestSites::kGroundPoints)
            if (q.x >= a.minX - margin && q.x <= a.maxX + margin && q.z >= a.minZ - margin && q.z <= a.maxZ + margin)
                return true;
        return false;
    }

    void AddBuilding(std::string name, const CityArea& a, float height) {
        // The centre is half the height above the road, so the base stands at road level whatever
        // the height.
        layout_.buildings.push_back({std::move(name),
                                     {(a.minX + a.maxX) * 0.5f, CityLayout::kRoadY + height * 0.5f, (a.minZ + a.maxZ) * 0.5f},
                                     {a.maxX - a.minX, height, a.maxZ - a.minZ}});
    }

    void AddSite(std::string name, Vector3 p, float yaw = 0) { layout_.sites.push_back({std::move(name), p, yaw}); }

    // A landmark building filling block (i, j), with a marker on the sidewalk in front (south side).
    void Landmark(const std::string& name, int i, int j, float height, const std::string& frontMarker) {
        const CityArea a = BlockArea(i, j);
        AddBuilding(name, a, height);
        AddSite(name, {(a.minX + a.maxX) * 0.5f, CityLayout::kRoadY, (a.minZ + a.maxZ) * 0.5f});
        // The marker stands 2.5 m south of the wall and faces south, away from the building.
        AddSite(frontMarker, {(a.minX + a.maxX) * 0.5f, CityLayout::kSidewalkY, a.minZ - 2.5f}, 180);
        reserved_.push_back(a);
    }

    void PlaceSitesAndBuildings() {
        // The landmarks and the garage must be placed before the ordinary blocks, whose loop reads
        // reserved_ to keep off their ground.
        Landmark("Hospital", 8, 7, 24, "HospitalSpawnPoint");
        Landmark("PolicePoint", 4, 9, 16, "PoliceSpawnPoint");
        // The garage opens north onto the street the garage quest stops on.
        {
            const CityArea a = BlockArea(6, 2);
            const CityArea shed{a.maxX - 28, a.maxZ - 20, a.maxX, a.maxZ};
            AddBuilding("Garage", shed, 7);
            AddSite("Garage", {-315, CityLayout::kRoadY, a.maxZ - 10});
            AddSite("GarageEntrance", {-314.58f, CityLayout::kSidewalkY, a.maxZ + 2.5f});
            AddSite("GarageVehicleSpawn", {-314.58f, CityLayout::kRoadY, a.maxZ - 10});
            // Only the 28 by 20 m shed is listed, but the overlap test below takes whole blocks,
            // so the rest of this block stays empty too.
            reserved_.push_back(shed);
        }
        // The port: a quay on the waterfront with piers into the bay.
        const float quayZ = kRows[kWaterfrontRow] + rows_[kWaterfrontRow].halfWidth() + CityLayout::kSidewalkWidth;
        AddSite("Port", {300, CityLayout::kRoadY, quayZ + 10});
        for (int p = 0; p < 3; ++p) {
            const float x = 240.0f + 60.0f * p;
            // Centred 45 m past the quay line and 80 m long, a pier runs from 5 to 85 m beyond it
            // with its top at road height. The dock site at 80 m is thus 5 m short of the end.
            layout_.piers.push_back({"Pier_" + std::to_string(p + 1), {x, CityLayout::kRoadY - 0.5f, quayZ + 45}, {12, 1, 80}});
            AddSite("PortDock_" + std::to_string(p + 1), {x, CityLayout::kRoadY, quayZ + 80});
        }
        // Metro entrances stand on sidewalk corners.
        const std::array<std::pair<int, int>, 3> metro{{{3, 15}, {8, 4}, {16, 5}}};
        for (size_t m = 0; m < metro.size(); ++m) {
            const int node = NodeId(metro[m].first, metro[m].second);
            // Index 0 is the north-east corner. The three nodes must have a street, since corners_
            // holds -1 for the others.
            const Vector3 corner = layout_.sidewalkGraph.points[corners_[node][0]].position;
            const std::string name = "MetroStation_" + std::to_string(m + 1);
            AddSite(name, corner + Vector3{4, 0, 4});
            AddSite(name + "_EnterPoint", corner + Vector3{1, 0, 1});
        }
        AddSite("PlayerSpawnPoint", {-376.91f, CityLayout::kRoadY, 217.26f});

        // Ordinary blocks: one to four buildings each, taller toward the old centre.
        int count = 0;
        for (int j = 0; j + 1 < kNR; ++j) {
            for (int i = 0; i + 1 < kNC; ++i) {
                const bool west = i + 1 <= kWestLastCol;
                // East of column 9 blocks exist only up to the waterfront row; beyond it there is
                // water.
                const bool east = i >= kWestLastCol && j + 1 <= kWaterfrontRow;
                if (!west && !east) continue;
                const CityArea block = BlockArea(i, j);
                // Also drops inverted areas, whose size is negative. Skipped blocks make no draws.
                if (block.maxX - block.minX < 8 || block.maxZ - block.minZ < 8) continue;
                bool skip = false;
                for (const CityArea& lot : kOpenLots) skip = skip || Overlaps(block, lot);
                for (const CityArea& r : reserved_) skip = skip || Overlaps(block, r);
                if (skip) continue;
                const bool alongX = block.maxX - block.minX >= block.maxZ - block.minZ;
                const float length = alongX ? block.maxX - block.minX : block.maxZ - block.minZ;
                // A 95 m block gives 3 before the random shift and a 20 m one gives 0; the clamp
                // then keeps between 1 and 4 lots.
                const int lots = std::clamp(static_cast<int>(length / 30.0f) + random_.Int(-1, 1), 1, 4);
                const float cx = (block.minX + block.maxX) * 0.5f, cz = (block.minZ + block.maxZ) * 0.5f;
                // Runs from 1 at (-300, 250) down to 0 at 700 m and beyond. At 350 m it is 0.5,
                // which makes the upper height limit below 42 m; at the centre it is 70 m.
                const float centrality = std::max(0.0f, 1.0f - std::hypot(cx + 300.0f, cz - 250.0f) / 700.0f);
                for (int l = 0; l < lots; ++l) {
                    CityArea a = block;
                    const float from = static_cast<float>(l) / lots, to = static_cast<float>(l + 1) / lots;
                    if (alongX) {
                        // Inner edges are pulled in by 1 m on each side, leaving a 2 m gap between
                        // neighbours, while the outer edges stay on the block's border.
                        a.minX = block.minX + length * from + (l > 0 ? 1.0f : 0.0f);
                        a.maxX = block.minX + length * to - (l + 1 < lots ? 1.0f : 0.0f);
                        // Some buildings keep just 55 to 90 percent of their depth. The cut is
                        // made at the far side, so the southern front stays in line; the other
                        // branch keeps the western one.
                        if (random_.Chance(0.4)) a.maxZ = a.minZ + (a.maxZ - a.minZ) * random_.Range(0.55f, 0.9f);
                    } else {
                        a.minZ = block.minZ + length * from + (l > 0 ? 1.0f : 0.0f);
                        a.maxZ = block.minZ + length * to - (l + 1 < lots ? 1.0f : 0.0f);
                        if (random_.Chance(0.4)) a.maxX = a.minX + (a.maxX - a.minX) * random_.Range(0.55f, 0.9f);
                    }
                    const float height = random_.Range(6.0f, 14.0f + 56.0f * centrality);
                    // Quest targets stay in the open.
                    if (CoversQuestPoint(a, 4.0f) || random_.Chance(0.08)) continue;
                    // The number rises only for buildings that are really placed, so the names run
                    // without gaps even though some lots were skipped.
                    AddBuilding("Building_" + std::to_string(++count), a, height);
                }
            }
        }
    }

    // A deck between two surface points, 7 m wide.
    void Deck(std::string name, Vector3 a, Vector3 b, float width = 7.0f) {
        const Vector3 d = b - a;
        const float flat = std::sqrt(d.x * d.x + d.z * d.z);
        const float thickness = 0.6f;
        CityBox box;
        box.name = std::move(name);
        // Length lies along the box's Z axis, so yaw is measured from +Z towards +X: a deck
        // heading along +X gets 90 degrees.
        box.yaw = std::atan2(d.x, d.z) * Mathf::Rad2Deg;
        // Positive pitch tips the far end down, so a climb has a negative pitch.
        box.pitch = -std::atan2(d.y, flat) * Mathf::Rad2Deg;
        box.size = {width, thickness, d.Magnitude()};
        // The top face passes through both points.
        const Vector3 up = Vector3{-d.x * d.y, flat * flat, -d.z * d.y}.Normalized();
        // 'up' is at right angles to the deck's direction. Going down it by half the thickness
        // puts the top face, not the middle of the slab, on the line from a to b.
        box.center = (a + b) * 0.5f - up * (thickness * 0.5f);
        layout_.ramps.push_back(box);
    }

    void PlaceRamps() {
        int n = 0;
        for (const CityQuestSites::JumpCourse& jump : CityQuestSites::kJumps) {
            const std::string id = std::to_string(++n);
            // The ramp's foot is put at road height whatever the course says, so wheels meet no
            // step there.
            const Vector3 start{jump.start.x, CityLayout::kRoadY, jump.start.z};
            Deck("JumpRamp_" + id, start, jump.top);
            Deck("JumpDeck_" + id, jump.top, jump.lip);
            // The deck stands on a solid block down to the ground.
            const Vector3 mid = (jump.top + jump.lip) * 0.5f;
            // Measured to the underside of the lower deck end; 0.6 is the thickness used in Deck
            // and must change with it. A deck 6 m above the road gets a 5.4 m block.
            const float h = std::min(jump.top.y, jump.lip.y) - 0.6f - CityLayout::kRoadY;
            const Vector3 along = jump.lip - jump.top;
            layout_.ramps.push_back({"JumpDeckBase_" + id,
                                     {mid.x, CityLayout::kRoadY + h * 0.5f, mid.z},
                                     {6.0f, h, std::sqrt(along.x * along.x + along.z * along.z)},
                                     std::atan2(along.x, along.z) * Mathf::Rad2Deg,
                                     0});
            // The landing slopes down in the direction of flight, through the landing point.
            Vector3 dir = jump.landing - jump.lip;
            // Flattened so that the distances along it are horizontal and heights are set on their
            // own.
            dir.y = 0;
            dir.Normalize();
            // A landing point more than 1 m above the road gets a short, gentle rise of 0.52 m
            // over 5 m behind it. A low one gets a 25 m slope from height 6.
            const float topDistance = jump.landing.y > CityLayout::kRoadY + 1.0f ? 5.0f : 25.0f;
            const float topHeight = jump.landing.y > CityLayout::kRoadY + 1.0f ? jump.landing.y + 0.52f : 6.0f;
            const float slope = (topHeight - jump.landing.y) / topDistance;
            // Carries the same slope on to the road. A raised landing falls 0.104 m per metre, so
            // a point 5.2 m up needs 50 m; a point at road height needs none, and the deck ends
            // there.
            const float run = (jump.landing.y - CityLayout::kRoadY) / slope;
            Vector3 top = jump.landing - dir * topDistance;
            top.y = topHeight;
            Vector3 bottom = jump.landing + dir * run;
            bottom.y = CityLayout::kRoadY;
            Deck("JumpLanding_" + id, top, bottom);
            AddSite("JumpStart_" + id, start);
            AddSite("JumpLanding_" + id, jump.landing);
        }
    }

    void PlaceGroundAndWater() {
        // The same sum as quayZ in PlaceSitesAndBuildings, so the land ends where the quay line
        // lies; change both together.
        const float shoreZ = kRows[kWaterfrontRow] + rows_[kWaterfrontRow].halfWidth() + CityLayout::kSidewalkWidth;
        layout_.land.push_back({-800, -440, -150, 1100});
        layout_.land.push_back({-150, -440, 720, shoreZ});
        // Land, shore and water share their edges: the slope takes the 20 m after shoreZ and the
        // water begins where it stops.
        layout_.shore = {-150, shoreZ, 720, shoreZ + 20};
        layout_.water = {-150, shoreZ + 20, 760, 1100};
    }

    void PlaceSpawnMarkers() {
        const CityGraph& walk = layout_.sidewalkGraph;
        for (int m = 0; m < CityGenerator::kSpawnMarkers; ++m) {
            // Points are picked independently, so two markers may share one. The sidewalk graph
            // has to be built by now, as an empty one has no point to pick.
            const CityGraphPoint& p = walk.points[static_cast<size_t>(random_.Int(0, static_cast<int>(walk.points.size()) - 1))];
            AddSite("SpawnMarker_" + std::to_string(m + 1), p.position);
        }
    }

    // A kerb of a street: the right-hand side of the traffic running from -> to.
    struct Kerb {
        Vector3 from;
        Vector3 forward;  // unit, flat
        Vector3 right;
        float length = 0;
        float offset = 0;  // centre line to the parked car's centre
        float yaw = 0;
    };

    static Kerb KerbOf(const CityStreet& street, bool reverse) {
        Kerb k;
        // Reversing swaps the ends, so distances along the two kerbs of one street are measured
        // from opposite ends.
        const Vector3 a = reverse ? street.to : street.from, b = reverse ? street.from : street.to;
        Vector3 along{b.x - a.x, 0, b.z - a.z};
        k.length = along.Magnitude();
        k.from = {a.x, CityLayout::kRoadY, a.z};
        k.forward = k.length > 0 ? along / k.length : Vector3{0, 0, 1};
        // A quarter turn clockwise seen from above: travelling north (0, 0, 1) the right is east
        // (1, 0, 0).
        k.right = {k.forward.z, 0, -k.forward.x};
        // Normally the car stands a set gap in from the street's edge. The second value is the
        // middle of the innermost lane, which stops a narrow street from pushing the car onto the
        // median or the centre line.
        k.offset = std::max(street.halfWidth - CityGenerator::kParkingKerbGap,
                            street.spacer + CityLayout::kLaneWidth * 0.5f);
        k.yaw = std::atan2(k.forward.x, k.forward.z) * Mathf::Rad2Deg;
        return k;
    }

    static CityParkingSpot SpotOn(const Kerb& k, float distance, float sideShift = 0) {
        return {k.from + k.forward * distance + k.right * (k.offset + sideShift), k.yaw};
    }

    static float FlatDistance(Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

    bool SpotIsFree(Vector3 p) const {
        for (int c : layout_.crossroads)
            if (FlatDistance(p, layout_.vehicleGraph.points[c].position) <
                CityGenerator::kParkingCrossroadClearance)
                return false;
        for (const Vector3& q : CityQuestSites::kGroundPoints)
            if (FlatDistance(p, q) < 8.0f) return false;
        // A ramp counts as a circle around its centre: for a 7 by 24 m footprint the radius is
        // 12.5 m, plus 4 m of room.
        for (const CityBox& r : layout_.ramps)
            if (FlatDistance(p, r.center) < 0.5f * std::hypot(r.size.x, r.size.z) + 4.0f) return false;
        // Spots already placed win, so the cars at the player's start, added first, keep later
        // ones at a distance.
        for (const CityParkingSpot& s : layout_.parkingSpots)
            if (FlatDistance(p, s.position) < CityGenerator::kParkingMinGap) return false;
        return true;
    }

    void AddParkingSpot(const CityParkingSpot& spot) {
        layout_.parkingSpots.push_back(spot);
        // The size is read after the push, so names start at 1 and match the order in the layout.
        AddSite("ParkingSpot_" + std::to_string(layout_.parkingSpots.size()), spot.position, spot.yaw);
    }

    // Three cars wait at the player's start: one a few steps ahead at his kerb, one behind it and
    // one across the street; then about one every kParkingSpacing metres along every kerb.
    void PlaceParkingSpots() {
        const StreetSpot start = CentralStreetSpot(layout_);
        const CityStreet* central = nullptr;
        // Looks for a street whose width covers the start. The loop does not stop at a match, so
        // where streets cross the last one in the layout is used; with none, the three start cars
        // are left out.
        for (const CityStreet& street : layout_.streets) {
            const Kerb k = KerbOf(street, false);
            float t = 0;
            if (k.length > 1.0f &&
                DistanceToSegment(start.position.x, start.position.z, street.from.x, street.from.z,
                                  street.to.x, street.to.z, t) < street.halfWidth)
                central = &street;
        }
        if (central != nullptr) {
            // Whichever way the start faces, its kerb is the one on its right.
            const Vector3 facing = Quaternion::Euler(0, start.yaw, 0) * Vector3::forward();
            // A negative product means he faces against the street's stored direction, so the kerb
            // on his right belongs to the traffic running the other way.
            const bool reversed = Vector3::Dot(KerbOf(*central, false).forward, facing) < 0;
            const Kerb k = KerbOf(*central, reversed);
            const Kerb across = KerbOf(*central, !reversed);
            const float at = Vector3::Dot(start.position - k.from, k.forward);
            // Signed distance from the centre line, positive towards his right-hand kerb; 'at' is
            // the distance along that kerb.
            const float lateral = Vector3::Dot(start.position - k.from, k.right);
            // Beside him on the nearer kerb that leaves him room; the others behind, clear of the
            // targets set up ahead of the start.
            const bool right = k.offset - lateral >= CityGenerator::kParkingStartClearance;
            const Kerb& beside = right ? k : across;
            const Kerb& other = right ? across : k;
            // The far kerb is measured from the other end: 30 m along a 100 m street is 70 m along
            // the kerb across.
            const float besideAt = right ? at : across.length - at;
            const float otherAt = right ? across.length - at : at;
            AddParkingSpot(SpotOn(beside, besideAt));
            // The sign flips with the kerb because the far one runs against him: 12 less on his
            // own side and 12 more across the street both lie behind him. The 8 m below works the
            // same way. These three spots are added without SpotIsFree.
            AddParkingSpot(SpotOn(beside, besideAt + (right ? -12.0f : 12.0f)));
            AddParkingSpot(SpotOn(other, otherAt + (right ? 8.0f : -8.0f)));
        }
        for (const CityStreet& street : layout_.streets) {
            for (bool reverse : {false, true}) {
                const Kerb k = KerbOf(street, reverse);
                const float clear = CityGenerator::kParkingCrossroadClearance + 5.0f;
                const float usable = k.length - 2.0f * clear;
                // Streets too short to keep clear of both ends get no spots.
                if (usable < 0) continue;
                const int count =
                    std::max(1, static_cast<int>(std::lround(usable / CityGenerator::kParkingSpacing)));
                for (int n = 0; n < count; ++n) {
                    // Each spot sits in the middle of an equal share: 60 m for two cars puts them
                    // 15 and 45 m past the clear stretch.
                    const CityParkingSpot spot = SpotOn(k, clear + usable * (n + 0.5f) / count);
                    if (SpotIsFree(spot.position)) AddParkingSpot(spot);
                }
            }
        }
    }

    // The single source of chance for all steps; the layout depends on the order in which they
    // draw from it.
    CityRandom random_;
    CityLayout layout_;
    std::array<StreetClass, kNC> cols_{};
    std::array<StreetClass, kNR> rows_{};
    std::vector<Segment> segments_;
    // Road graph index for each lattice node, -1 where no street arrives.
    std::vector<int> nodePoint_;
    // Sidewalk graph indices for each node in the order NE, NW, SW, SE. Entries repeat where
    // corners are merged.
    std::vector<std::array<int, 4>> corners_;
    std::vector<CityArea> reserved_;
};

}  // namespace

// A new Builder for each call, so no tables or random state carry over from an earlier city.
CityLayout CityGenerator::Generate(std::uint64_t seed) { return Builder(seed).Run(); }

}  // namespace vc
