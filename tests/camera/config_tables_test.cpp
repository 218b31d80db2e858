// The built-in camera tuning tables: every mode, key, kind, value and range, in their order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "camera/config/car_config.h"
#include "camera/config/collision_config.h"
#include "camera/config/dead_config.h"
#include "camera/config/fly_config.h"
#include "camera/config/third_person_config.h"
#include "camera/config/third_person_config_big.h"
#include "support/headless_world.h"

namespace vc {
namespace {

// One key of a table: its kind and its cells, one per mode (a single cell stands for every mode).
struct Row {
    // Compared along with its position, so the rows must be listed in the order the config adds
    // its keys.
    std::string key;
    ConfigValue kind;
    std::vector<float> values = {};  // Range values; vector components; the bool as 0/1; the index
    float min = 0, max = 0;           // Range
    // When filled, this replaces max and needs one entry for every mode; the single-cell shorthand
    // does not apply here.
    std::vector<float> maxPerMode = {};
    std::string text = {};                   // String
    std::vector<std::string> options = {};  // Selection
};

// The limits come before the values, unlike the field order in Row, so that a table line reads as
// key, range, cells. Leaving out the last argument gives all modes the same max.
Row R(std::string key, float min, float max, std::vector<float> values, std::vector<float> maxPerMode = {}) {
    return {std::move(key), ConfigValue::Range, std::move(values), min, max, std::move(maxPerMode)};
}
// The three numbers are components and not modes, so a vector row expects the same vector in every
// mode.
Row V3(std::string key, float x, float y, float z) { return {std::move(key), ConfigValue::Vector3, {x, y, z}}; }
Row V2(std::string key, float x, float y) { return {std::move(key), ConfigValue::Vector2, {x, y}}; }
Row B(std::string key, bool v) { return {std::move(key), ConfigValue::Bool, {v ? 1.0f : 0.0f}}; }
// Only the text is set; values stays empty, so the String case must not read it.
Row S(std::string key, std::string text) {
    Row r{std::move(key), ConfigValue::String};
    r.text = std::move(text);
    return r;
}
// The index travels as a float in values and is cast back for the comparison, which is exact for
// small whole numbers.
Row Sel(std::string key, int index, std::vector<std::string> options) {
    Row r{std::move(key), ConfigValue::Selection, {static_cast<float>(index)}};
    r.options = std::move(options);
    return r;
}

// For {4, 2, 2, 2} mode 0 reads 4 and mode 1 reads 2, while {60} gives 60 for any mode. A row with
// too few cells makes at() throw, so a mistake in the expected table cannot pass unseen.
float Cell(const std::vector<float>& cells, size_t mode) { return cells.size() == 1 ? cells[0] : cells.at(mode); }

// Walks the config mode by mode and key by key, comparing each entry with its row. The ASSERT
// lines guard the lookups and casts that follow them. A failed one leaves only this helper, so the
// calling test continues with whatever comes after.
void ExpectTable(const Config& cfg, const std::vector<std::string>& modes, const std::vector<Row>& rows) {
    ASSERT_EQ(cfg.Params.size(), modes.size());
    for (size_t m = 0; m < modes.size(); ++m) {
        // Adds the mode name to each failure message, and the key is added the same way further
        // down; without them a failure in a long table would not say which cell is wrong.
        SCOPED_TRACE(modes[m]);
        ASSERT_EQ(cfg.Params.at(m).first, modes[m]);
        // The transition time is looked up by mode name, not position. Exact comparison works
        // because 0.25 has an exact float form.
        EXPECT_EQ(*cfg.Transitions.Find(modes[m]), 0.25f);
        const ParamTable& table = cfg.Params.at(m).second;
        // Equal sizes mean that a key added to the config without a row here fails too, not just a
        // missing one.
        ASSERT_EQ(table.size(), rows.size());
        for (size_t k = 0; k < rows.size(); ++k) {
            const Row& row = rows[k];
            SCOPED_TRACE(row.key);
            ASSERT_EQ(table.at(k).first, row.key) << "keys in the order they are added";
            const Param& p = *table.at(k).second;
            // This must stay ahead of the switch: the casts below are unchecked, and casting to
            // the wrong parameter type would be undefined behaviour.
            ASSERT_EQ(p.Type(), row.kind);
            switch (row.kind) {
                case ConfigValue::Range: {
                    const auto& r = static_cast<const RangeParam&>(p);
                    EXPECT_FLOAT_EQ(r.value, Cell(row.values, m));
                    EXPECT_FLOAT_EQ(r.min, row.min);
                    // For the car's RotationYMax this picks 130 in mode 0 and 80 in the others;
                    // rows without a per-mode list use the shared max.
                    EXPECT_FLOAT_EQ(r.max, row.maxPerMode.empty() ? row.max : row.maxPerMode.at(m));
                    break;
                }
                case ConfigValue::Vector3:
                    EXPECT_EQ(static_cast<const Vector3Param&>(p).value,
                              Vector3(row.values[0], row.values[1], row.values[2]));
                    break;
                case ConfigValue::Vector2:
                    EXPECT_EQ(static_cast<const Vector2Param&>(p).value, Vector2(row.values[0], row.values[1]));
                    break;
                case ConfigValue::Bool: EXPECT_EQ(static_cast<const BoolParam&>(p).value, row.values[0] != 0); break;
                case ConfigValue::String: EXPECT_EQ(static_cast<const StringParam&>(p).value, row.text); break;
                case ConfigValue::Selection: {
                    const auto& s = static_cast<const SelectionParam&>(p);
                    EXPECT_EQ(s.index, static_cast<int>(row.values[0]));
                    // Compares the whole option list, order included, because the index has
                    // meaning only against that order.
                    EXPECT_EQ(s.value, row.options);
                    break;
                }
            }
        }
    }
    // No test selects a mode first, so this pins the state of a new config: Default is current and
    // its parameters are already loaded, one for each row.
    EXPECT_EQ(cfg.GetCurrentMode(), "Default");
    EXPECT_EQ(cfg.currParams.size(), rows.size());
}

// The order sets the columns of OnFootRows: cell 0 belongs to Default and cell 11 to
// SuperFlyNearWalls. Adding or moving a mode means changing every row there that has more than one
// cell.
const std::vector<std::string> kOnFootModes{"Default", "Crouch", "Aim", "Sprint", "Ragdoll", "MeleeAim",
                                            "WallClimb", "BigFoot", "MechSpider", "SuperFly", "SuperFlySprint",
                                            "SuperFlyNearWalls"};

// Most rows hold for all twelve modes. The exceptions by column are a FOV of 40 for Aim and
// MeleeAim, pitch limits of 50 and -50 for SuperFlyNearWalls, and a FollowCoef of 1 only for
// Default, Crouch, Sprint and Ragdoll.
std::vector<Row> OnFootRows() {
    return {
        R("FOV", 20, 100, {60, 60, 40, 60, 60, 40, 60, 60, 60, 60, 60, 60}),
        R("Distance", 0, 10, {2}),
        R("RotationSpeedX", 0, 10, {8}),
        R("RotationSpeedY", 0, 10, {5}),
        R("RotationYMax", 0, 80, {80, 80, 80, 80, 80, 80, 80, 80, 80, 80, 80, 50}),
        R("RotationYMin", -80, 0, {-80, -80, -80, -80, -80, -80, -80, -80, -80, -80, -80, -50}),
        V3("TargetOffset", 0, 0, 0),
        R("FollowCoef", 0, 10, {1, 1, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0}),
        R("Spring", 0, 1, {0}),
        R("DefaultYRotation", -80, 80, {0}),
        R("AutoYRotation", 0, 1, {0}),
        V2("DeadZone", 0, 0),
        B("Orthographic", false),
    };
}

class ConfigTablesTest : public HeadlessWorld {
protected:
    template <class T>
    T* Make() {
        // Each call makes a new object, so no config sees changes made to another. The tests use
        // the returned pointer within their own body and never delete it.
        return GameObject::Create("Config")->AddComponent<T>();
    }
};

TEST_F(ConfigTablesTest, ThirdPersonConfigBIG) { ExpectTable(*Make<ThirdPersonConfigBIG>(), kOnFootModes, OnFootRows()); }

TEST_F(ConfigTablesTest, ThirdPersonConfigIsTheSameTable) {
    // Both on-foot configs are held to one list, so a value tuned in only one of them fails here
    // or in the test above. If they are meant to differ, they need separate rows.
    ExpectTable(*Make<ThirdPersonConfig>(), kOnFootModes, OnFootRows());
}

TEST_F(ConfigTablesTest, CarConfig) {
    // RotationYMax gives 0 as its shared max, which is never read because the per-mode list
    // overrides it. In each mode the limit equals the value, so Default sits at 130 of 130 and the
    // rest at 80 of 80. The other rows with four cells also set only Default apart.
    ExpectTable(*Make<CarConfig>(), {"Default", "Bike", "Tank", "Helicopter"},
                {
                    R("FOV", 20, 100, {60}),
                    R("Distance", 0, 10, {4, 2, 2, 2}),
                    R("RotationSpeedX", 0, 10, {14, 8, 8, 8}),
                    R("RotationSpeedY", 0, 10, {8, 5, 5, 5}),
                    R("RotationYMax", 0, 0, {130, 80, 80, 80}, {130, 80, 80, 80}),
                    R("RotationYMin", -80, 0, {-80}),
                    V3("TargetOffset", 0, 0, 0),
                    R("FollowCoef", 0, 10, {1}),
                    R("Spring", 0, 1, {0}),
                    R("DefaultYRotation", -80, 80, {0}),
                    R("AutoYRotation", 0, 1, {0}),
                    V2("DeadZone", 0, 0),
                    R("WhenRotateSpeed", 0, 300, {20}),
                    R("SpeedRollback", 0.001f, 1, {0.03f}),
                    R("AutoResetTimeout", 0, 360, {1}),
                    R("AutoTurnMinSpeed", 0.1f, 720, {5}),
                    R("AutoTurnMaxSpeed", 1, 720, {180}),
                    R("AutoTurnAcceleration", 1, 10, {1.1f}),
                    B("AutoReset", true),
                    B("Orthographic", false),
                });
}

TEST_F(ConfigTablesTest, FlyConfig) {
    auto* cfg = Make<FlyConfig>();
    // Unlike the on-foot and car tables, this one has no DefaultYRotation row, and the size check
    // in ExpectTable makes sure that the key really is absent.
    ExpectTable(*cfg, {"Default", "Glide"},
                {
                    R("FOV", 20, 100, {60}),
                    R("Distance", 0, 10, {2}),
                    R("RotationSpeedX", 0, 10, {8}),
                    R("RotationSpeedY", 0, 10, {5}),
                    R("RotationYMax", 0, 80, {80}),
                    R("RotationYMin", -80, 0, {-80}),
                    V3("TargetOffset", 0, 0, 0),
                    R("FollowCoef", 0, 10, {1}),
                    R("Spring", 0, 1, {0}),
                    R("AutoYRotation", 0, 1, {0}),
                    V2("DeadZone", 0, 0),
                    R("WhenRotateSpeed", 0, 300, {20}),
                    R("SpeedRollback", 0.001f, 1, {0.03f}),
                    R("AutoResetTimeout", 0, 360, {1}),
                    R("AutoTurnMinSpeed", 0.1f, 720, {5}),
                    R("AutoTurnMaxSpeed", 1, 720, {180}),
                    R("AutoTurnAcceleration", 1, 10, {1.1f}),
                    B("AutoReset", true),
                    B("Orthographic", false),
                });
    // Reading the absent key as a float gives -1 instead of failing. A caller has to treat that as
    // not set, since -1 would also lie inside the -80 to 80 range the other tables give this key.
    EXPECT_EQ(cfg->GetFloat("Default", "DefaultYRotation"), -1.0f);
}

TEST_F(ConfigTablesTest, CollisionConfig) {
    // Index 0 in the CollisionAlgorithm row selects Simple; putting another name first would
    // change the default without changing the index.
    const std::vector<std::string> algorithms{"Simple", "Spherical", "Volumetric"};
    // Every row has a single cell, so Transformer must match Default throughout. The two numbers
    // of ConeRadius are the components of a Vector2, not a range, and ConeSegments starts at its
    // lower limit of 3.
    ExpectTable(*Make<CollisionConfig>(), {"Default", "Transformer"},
                {
                    R("MinDistance", 0, 10, {0.5f}),
                    R("ReturnSpeed", 0, 1, {0.4f}),
                    R("ClipSpeed", 0, 1, {0.05f}),
                    S("IgnoreCollisionTag", "Player"),
                    S("TransparentCollisionTag", "CameraTransparent"),
                    R("TargetSphereRadius", 0, 1, {0.5f}),
                    R("RaycastTolerance", 0, 1, {0.5f}),
                    R("TargetClipSpeed", 0, 1, {0.1f}),
                    R("ReturnTargetSpeed", 0, 1, {0.1f}),
                    R("SphereCastRadius", 0, 1, {0.1f}),
                    R("SphereCastTolerance", 0, 1, {0.5f}),
                    Sel("CollisionAlgorithm", 0, algorithms),
                    V2("ConeRadius", 0.5f, 1),
                    R("ConeSegments", 3, 10, {3}),
                    R("HeadOffset", 0, 10, {1.6f}),
                    R("NearClipPlane", 0, 1, {0.01f}),
                });
}

TEST_F(ConfigTablesTest, DeadConfig) {
    // With one mode, one cell per row is the complete table. RotationSpeed has a range that
    // crosses zero, -10 to 10, so either sign is allowed, while the rotation speeds in the
    // on-foot, car and fly tables start at 0.
    ExpectTable(*Make<DeadConfig>(), {"Default"},
                {
                    R("FOV", 20, 100, {60}),
                    R("Distance", 0, 10, {2}),
                    R("RotationSpeed", -10, 10, {0.5f}),
                    R("Angle", 0, 80, {50}),
                    V3("TargetOffset", 0, 0, 0),
                    B("Collision", true),
                    B("Orthographic", false),
                });
}

}  // namespace
}  // namespace vc
