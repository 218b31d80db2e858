// The sector grid: positions to sectors at the grid's edges, the blocks around sectors, and the active
// set following a camera: still, crossing into the next sector fast, and leaving the grid.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/prelude.h"
#include "engine/render/camera.h"
#include "framework/streaming/sector_manager.h"
#include "support/headless_world.h"

namespace vc {
namespace {

// Drives a SectorManager in a headless world and checks how it numbers positions, which sectors
// form a block and what it announces as the viewer moves. The fixture wakes a manager on its
// default grid; a test may then reshape that grid, add a main camera and register listeners before
// it starts stepping. Stepping moves the camera through CameraMover, the manager notices the
// viewer's sector change, and its listeners append what they hear to one shared list. Sector
// numbers run along x first and then along z, so on the default grid a number is column plus ten
// times row.
constexpr const char* kOutOfNet = "Out of sector net for Position: ";

// Moves its object at a constant velocity, once per physics step.
class CameraMover : public GameBehaviour {
public:
    // Declaring the copy constructor suppresses the implicit default one, so the default
    // constructor has to be asked for as well.
    CameraMover() = default;
    CameraMover(const CameraMover&) = default;
    void FixedUpdate() override {
        transform().SetPosition(transform().position() + velocity * Time::deltaTime());
    }
    // Units per second, read afresh on each physics step, so a test can halt a running camera by
    // zeroing it.
    Vector3 velocity;
};

// One listener call: `activation` tells which of the two events it came from. The sectors are
// copied into a vector because the listener gets a span, which is only a view of the manager's
// data.
struct Notification {
    bool activation;
    std::vector<int> sectors;
};

// Works on its own copy, for comparisons where the order of sectors is not part of the
// expectation.
std::vector<int> Sorted(std::vector<int> v) {
    std::sort(v.begin(), v.end());
    return v;
}

class SectorManagerTest : public HeadlessWorld {
protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        // The defaults give 100-unit sectors, ten to a side, centred on the origin. The grid
        // therefore covers -500 to 500 on x and z, and (50, 50) falls in column 5, row 5, which is
        // sector 55.
        manager = GameObject::Create("Sectors")->AddComponent<SectorManager>();
    }

    // A main camera at the position; call before the first step.
    CameraMover* MakeCamera(Vector3 position, Vector3 velocity = Vector3::zero()) {
        GameObject* object = GameObject::Create("Main Camera");
        // The tag is what makes this the main camera; the object's name plays no part in it.
        object->set_tag(Camera::MainCameraTag);
        object->AddComponent<Camera>();
        object->transform().SetPosition(position);
        auto* mover = object->AddComponent<CameraMover>();
        mover->velocity = velocity;
        return mover;
    }

    // Both listeners write to the same list, so the order between activations and deactivations
    // can be checked too. Blocks that were announced before this call are not in it.
    void Listen() {
        manager->AddOnActivateListener([this](std::span<const int> s) {
            notes.push_back({true, {s.begin(), s.end()}});
        });
        manager->AddOnDeactivateListener([this](std::span<const int> s) {
            notes.push_back({false, {s.begin(), s.end()}});
        });
    }

    // Suits cameras moving towards +x. The loop stops after the first step that reaches x, so the
    // camera may overshoot by up to one step's travel. The cap on steps ends the run if the camera
    // never gets there, and the expectations that follow then fail.
    void RunUntil(CameraMover* camera, float x) {
        for (int i = 0; i < 100000 && camera->transform().position().x < x; ++i) Step();
    }

    SectorManager* manager = nullptr;
    std::vector<Notification> notes;
};

TEST_F(SectorManagerTest, InstanceIsTheManagerThatWokeFirst) {
    SectorManager* second = GameObject::Create("More sectors")->AddComponent<SectorManager>();
    EXPECT_EQ(SectorManager::Instance(), manager);
    // Both managers must go, or one would be left to return. Destroy takes effect only as the
    // world steps, hence the Step before asking again.
    Object::Destroy(manager->gameObject());
    Object::Destroy(second->gameObject());
    Step();
    try {
        SectorManager::Instance();
        FAIL() << "no manager left must throw";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "SectorManager is not initialized");
    }
}

// The lower edges belong to the grid and the upper ones do not. A position exactly on an upper
// edge is outside but goes unreported, while one beyond any edge is logged. Height is ignored.
TEST_F(SectorManagerTest, PositionsToSectorsAtTheGridEdges) {
    struct Case {
        Vector3 position;
        int sector;
        bool logged;
    };
    // For example (-400, -500) lies 100 from the start along x and 0 along z, so it is column 1,
    // row 0, sector 1; swapping the two gives sector 10. NaN compares false with every number, so
    // a test for being below or above the edges would not catch it.
    const Case cases[] = {
        {{-500, 0, -500}, 0, false},  {{499.9f, 0, 499.9f}, 99, false}, {{500, 0, 0}, -1, false},
        {{0, 0, 500}, -1, false},     {{600, 0, 0}, -1, true},          {{-500.1f, 0, 0}, -1, true},
        {{0, 0, -501}, -1, true},     {{50, 7000, 50}, 55, false},      {{-400, 0, -500}, 1, false},
        {{-500, 0, -400}, 10, false}, {{NAN, 0, 0}, -1, true},
    };
    for (const Case& c : cases) {
        // A new capture for each row keeps one row's message out of the next row's count.
        LogCapture log;
        EXPECT_EQ(manager->GetSector(c.position), c.sector) << c.position.x << ", " << c.position.z;
        EXPECT_EQ(log.Count(kOutOfNet), c.logged ? 1 : 0) << c.position.x << ", " << c.position.z;
    }
}

TEST_F(SectorManagerTest, TheGridIsCentredOnTheManager) {
    manager->transform().SetPosition({1000, 5, -200});
    manager->SectorSize = 50.0f;
    manager->SectorLineCount = 4;
    // Half the side is 50 * 4 / 2 = 100, taken from the centre on x and z: 1000 - 100 = 900 and
    // -200 - 100 = -300. The manager's own height carries over unchanged.
    EXPECT_EQ(manager->StartPoint(), Vector3(900, 5, -300));
    EXPECT_EQ(manager->EndPoint(), Vector3(1100, 5, -100));
    EXPECT_EQ(manager->GetSector({901, 0, -299}), 0);
    EXPECT_EQ(manager->GetSector({1099, 0, -101}), 15);
    // Centre and lookup must be inverses for all 16 sectors, also on a grid moved away from the
    // origin.
    for (int sector = 0; sector < 16; ++sector) {
        EXPECT_EQ(manager->GetSector(manager->GetSectorCenter(sector)), sector);
    }
    EXPECT_FLOAT_EQ(manager->SectorCount(), 16.0f);
}

TEST_F(SectorManagerTest, CoordsAndDistances) {
    int x = 0;
    int z = 0;
    manager->GetSectorCoords(57, x, z);
    EXPECT_EQ(x, 7);
    EXPECT_EQ(z, 5);
    EXPECT_EQ(manager->SectorByCoords(7, 5), 57);
    // Columns past the side must not wrap into the next row.
    EXPECT_EQ(manager->SectorByCoords(10, 0), -1);
    // Plain arithmetic would give -1 + 10 * 3 = 29, a real sector at the far end of the row
    // before, so the column has to be checked by itself.
    EXPECT_EQ(manager->SectorByCoords(-1, 3), -1);
    EXPECT_EQ(manager->SectorByCoords(0, 10), -1);
    // Measured between column and row numbers: from (0, 0) to (9, 9) is sqrt(81 + 81).
    EXPECT_FLOAT_EQ(manager->DistanceInSectors(0, 99), std::sqrt(162.0f));
    EXPECT_FLOAT_EQ(manager->DistanceInSectors(56, 55), 1.0f);
}

// The order is fixed as well: column by column from low x, rows ascending within each, with the
// middle sector held back to the end. Neighbours past an edge are left out, so a corner yields
// four sectors and a side six. A number that is no sector yields an empty block.
TEST_F(SectorManagerTest, BlocksAroundSectors) {
    struct Case {
        int sector;
        std::vector<int> block;
    };
    const Case cases[] = {
        {0, {10, 1, 11, 0}},
        {5, {4, 14, 15, 6, 16, 5}},
        {55, {44, 54, 64, 45, 65, 46, 56, 66, 55}},
        {9, {8, 18, 19, 9}},
        {90, {80, 81, 91, 90}},
        {99, {88, 98, 89, 99}},
        {40, {30, 50, 31, 41, 51, 40}},
        {100, {}},
        {-1, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(manager->GetAroundSectors(c.sector), c.block) << "around " << c.sector;
}

TEST_F(SectorManagerTest, ABlockOnATinyGridHoldsOnlyRealSectors) {
    manager->SectorLineCount = 1;
    EXPECT_EQ(manager->GetAroundSectors(0), std::vector<int>{0});
}

// The block found at the start is taken over silently, so a listener has to read the active
// sectors itself to learn of it.
TEST_F(SectorManagerTest, TheStartingBlockIsNotAnnouncedAndAStillCameraProducesNothing) {
    MakeCamera({50, 10, 50});
    Listen();
    StepSeconds(30.0f);
    EXPECT_TRUE(notes.empty());
    EXPECT_EQ(manager->ViewerSector(), 55);
    EXPECT_EQ(Sorted(manager->ActiveSectors()), Sorted({44, 54, 64, 45, 65, 46, 56, 66, 55}));
    EXPECT_EQ(manager->GetAllActiveSectors().back(), 55) << "the viewer's sector comes last";
    // Nine sectors of the block plus the viewer's sector appended once more, so 55 appears twice
    // in this list.
    EXPECT_EQ(manager->GetAllActiveSectors().size(), 10u);
    EXPECT_FLOAT_EQ(manager->DynamicSectorSize(), 100.0f);
}

// At 20 units a second the manager also looks one sector ahead. Entering 56 brings its own block,
// columns 5 to 7, and that of 57, columns 6 to 8. Against the old columns 4 to 6, columns 7 and 8
// are new and column 4 is dropped.
TEST_F(SectorManagerTest, FastCameraCrossingIntoTheNextSectorActivatesTheBlockAhead) {
    CameraMover* camera = MakeCamera({20, 10, 50}, {20, 0, 0});
    Listen();
    RunUntil(camera, 99.0f);
    EXPECT_TRUE(notes.empty()) << "still in sector 55";
    EXPECT_EQ(manager->ViewerSector(), 55);

    RunUntil(camera, 150.0f);
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_TRUE(notes[0].activation) << "activations are delivered before deactivations";
    EXPECT_EQ(Sorted(notes[0].sectors), Sorted({47, 57, 67, 48, 58, 68}));
    EXPECT_FALSE(notes[1].activation);
    EXPECT_EQ(Sorted(notes[1].sectors), Sorted({44, 54, 64}));

    EXPECT_EQ(manager->ViewerSector(), 56);
    EXPECT_EQ(Sorted(manager->ActiveSectors()), Sorted({45, 55, 65, 46, 56, 66, 47, 57, 67, 48, 58, 68}));
    // The ticker's elapsed time runs a step's fraction long, so the estimate is a little low.
    EXPECT_NEAR(manager->DynamicCenterVelocity().x, -20.0f, 1.5f) << "the estimate points backwards";
    EXPECT_FLOAT_EQ(manager->DynamicSectorSize(), 200.0f);
}

// At 10 units a second nothing is added ahead: the move from 55 to 56 only trades column 4 for
// column 7.
TEST_F(SectorManagerTest, SlowCameraGetsOnlyItsOwnBlock) {
    CameraMover* camera = MakeCamera({60, 10, 50}, {10, 0, 0});
    Listen();
    RunUntil(camera, 150.0f);
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_EQ(Sorted(notes[0].sectors), Sorted({47, 57, 67}));
    EXPECT_EQ(Sorted(notes[1].sectors), Sorted({44, 54, 64}));
}

TEST_F(SectorManagerTest, CameraLeavingTheGridLogsOnceAndNothingOutsideIsActive) {
    CameraMover* camera = MakeCamera({450, 10, 50}, {10, 0, 0});
    Listen();
    LogCapture log;
    RunUntil(camera, 520.0f);
    camera->velocity = Vector3::zero();
    StepSeconds(20.0f);
    EXPECT_EQ(log.Count(kOutOfNet), 1) << "a camera parked outside is reported once, when it leaves";
    EXPECT_EQ(manager->ViewerSector(), -1);
    EXPECT_TRUE(manager->ActiveSectors().empty()) << "the whole previous block is switched off";
    ASSERT_FALSE(notes.empty());
    // The last block was that of sector 59 in the outermost column, so it had six sectors, not
    // nine.
    EXPECT_EQ(Sorted(notes.back().sectors), Sorted({48, 58, 68, 49, 59, 69}));
    EXPECT_TRUE(manager->GetAllActiveSectors().empty()) << "outside the grid is no sector to be active";

    log.Clear();
    EXPECT_FALSE(manager->IsInActiveSector({900, 0, 0})) << "a position outside the grid is never active";
    EXPECT_FALSE(manager->IsInActiveSector({50, 0, 50}));

    // Back in and out again: the second departure is reported too.
    camera->transform().SetPosition({450, 10, 50});
    // Gives the manager time to sample the camera's new place; setting the position does not by
    // itself update the viewer's sector.
    StepSeconds(3.0f);
    EXPECT_EQ(manager->ViewerSector(), 59);
    EXPECT_TRUE(manager->IsInActiveSector({450, 0, 50}));
    // Column 8, row 6 is sector 68, a diagonal neighbour of 59. The next position is in column 6,
    // two columns short of the block.
    EXPECT_TRUE(manager->IsInActiveSector({350, 0, 150}));
    EXPECT_FALSE(manager->IsInActiveSector({150, 0, 50}));
    camera->transform().SetPosition({550, 10, 50});
    StepSeconds(3.0f);
    EXPECT_EQ(log.Count(kOutOfNet), 1 + 1)
        << "the query at (900, 0, 0) logged once, the second departure once";
}

TEST_F(SectorManagerTest, AFastCameraLeavingTheGridWakesNoFarSectors) {
    // Outside the grid there is no sector to look ahead from, so nothing may be switched on there.
    CameraMover* camera = MakeCamera({450, 10, 50}, {20, 0, 0});
    Listen();
    RunUntil(camera, 560.0f);
    ASSERT_EQ(notes.size(), 2u);
    // The activation call still comes, with an empty list, so listeners must cope with zero
    // sectors.
    EXPECT_TRUE(notes[0].sectors.empty()) << "nothing is activated when the camera leaves";
    EXPECT_EQ(Sorted(notes[1].sectors), Sorted({48, 58, 68, 49, 59, 69}));
    EXPECT_TRUE(manager->ActiveSectors().empty());
}

TEST_F(SectorManagerTest, NonAllocAppendsToTheCallersList) {
    MakeCamera({-450, 10, -450});
    Step();
    std::vector<int> sectors{7};
    manager->GetAllActiveSectorsNonAlloc(sectors);
    // The 7 already in the list survives. Then comes the corner block 10, 1, 11, 0, and sector 0
    // again as the viewer's own.
    EXPECT_EQ(sectors, (std::vector<int>{7, 10, 1, 11, 0, 0}));
}

TEST_F(SectorManagerTest, DebugModeKeepsTheLastNotifiedArrays) {
    manager->IsDebug = true;
    CameraMover* camera = MakeCamera({60, 10, 50}, {10, 0, 0});
    // No listeners are registered here: the debug arrays are filled without them.
    RunUntil(camera, 150.0f);
    EXPECT_EQ(Sorted(manager->DebugActiveSectors()), Sorted({47, 57, 67}));
    EXPECT_EQ(Sorted(manager->DebugDeactiveSectors()), Sorted({44, 54, 64}));
}

TEST_F(SectorManagerTest, WithoutACameraNothingIsActiveUntilOneAppears) {
    Listen();
    LogCapture log;
    StepSeconds(5.0f);
    EXPECT_EQ(manager->ViewerSector(), -1);
    EXPECT_TRUE(manager->GetAllActiveSectors().empty());
    // Five seconds without a camera still produce a single message.
    EXPECT_EQ(log.Count("no main camera"), 1);
    MakeCamera({50, 10, 50});
    StepSeconds(3.0f);
    EXPECT_EQ(manager->ViewerSector(), 55);
    // Unlike a block present from the start, one that appears later is announced, here with all
    // nine of its sectors.
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_EQ(notes[0].sectors.size(), 9u);
}

TEST_F(SectorManagerTest, BrokenGridSettingsAreReportedAndEverythingIsOutside) {
    // Must be set before the first step. A size of zero cannot be divided by, so lookups answer
    // "outside" and blocks come back empty.
    manager->SectorSize = 0.0f;
    MakeCamera({50, 10, 50});
    LogCapture log;
    Step();
    EXPECT_TRUE(log.Contains("make no grid"));
    EXPECT_EQ(manager->GetSector({50, 0, 50}), -1);
    EXPECT_TRUE(manager->GetAroundSectors(0).empty());
    StepSeconds(3.0f);
}

}  // namespace
}  // namespace vc
