// The game's layer table: the numbers the game code relies on and a few matrix choices.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "content/physics_layers.h"
#include "engine/physics/physics.h"
#include "support/headless_world.h"

using namespace engine;

namespace {

// Registers the game's layers on top of a headless world and checks the resulting table through
// LayerMask and Physics. SetUp runs the base set-up first and the registration after it, so each
// test starts from a filled table. One test compares names with numbers in both directions, the
// other reads single pairs of the collision matrix.
class PhysicsLayers : public HeadlessWorld {
protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        vc::RegisterPhysicsLayers();
    }
};

TEST_F(PhysicsLayers, NamesHaveTheirFixedNumbers) {
    const struct {
        const char* name;
        int layer;
    } fixed[] = {{"Default", 0}, {"Ignore Raycast", 2}, {"Water", 4}, {"UI", 5}, {"Terrain", 8},
                 {"SmallDynamic", 12}, {"Character", 13}, {"MiniMap", 21}};
    for (const auto& f : fixed) EXPECT_EQ(LayerMask::NameToLayer(f.name), f.layer) << f.name;
    std::set<std::string> names;
    int named = 0;
    for (int i = 0; i < LayerMask::kLayerCount; ++i) {
        const std::string& n = LayerMask::LayerToName(i);
        if (n.empty()) continue;
        ++named;
        names.insert(n);
        // Looking the name up must lead back to the same layer. A name given to two layers would
        // also leave the set smaller than the count below.
        EXPECT_EQ(LayerMask::NameToLayer(n), i) << n;
    }
    EXPECT_EQ(static_cast<int>(names.size()), named) << "no name twice";
    // These names have no fixed number here; an unknown name gives -1, so 0 or more means
    // registered.
    for (const char* n : {"BigDynamic", "SimpleStaticObject", "ComplexStaticObject", "TrafficPseudoObstacles",
                          "CollisionSensor", "AmbiantSound"}) {
        EXPECT_GE(LayerMask::NameToLayer(n), 0) << n;
    }
}

TEST_F(PhysicsLayers, MatrixKeepsZonesAndIconsApart) {
    const int ambient = LayerMask::NameToLayer("AmbiantSound");
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(ambient, LayerMask::NameToLayer("Character")));
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(ambient, LayerMask::NameToLayer("BigDynamic")));
    // True means the pair does not collide; 21 is MiniMap and 0 is Default.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(21, 0));
    const int stop = LayerMask::NameToLayer("TrafficPseudoObstacles");
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(stop, LayerMask::NameToLayer("BigDynamic")));
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(stop, LayerMask::NameToLayer("Character")));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(LayerMask::NameToLayer("Character"), LayerMask::NameToLayer("Terrain")));
}

}  // namespace
