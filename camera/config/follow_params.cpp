/*
 * Turns a FollowParams value into a ParamTable, adding the rows one by one in listing order.
 * Numeric rows pass through RangeRow and the local Put, which wraps each in its own RangeParam;
 * vector and bool rows are put in directly. Two flags decide which optional rows appear.
 */
#include "camera/config/follow_params.h"

#include <memory>
#include <string_view>

namespace vc {
namespace {

struct RangeRow {
    std::string_view key;
    float value, min, max;
};

// The automatic turn's rows start the same in every table.
constexpr RangeRow kAutoTurnRows[] = {
    {"WhenRotateSpeed", 20, 0, 300},   {"SpeedRollback", 0.03f, 0.001f, 1},
    {"AutoResetTimeout", 1, 0, 360},   {"AutoTurnMinSpeed", 5, 0.1f, 720},
    {"AutoTurnMaxSpeed", 180, 1, 720}, {"AutoTurnAcceleration", 1.1f, 1, 10},
};

void Put(ParamTable& t, const RangeRow& row) {
    t.Put(row.key, std::make_unique<RangeParam>(row.value, row.min, row.max));
}

}  // namespace

// With the default flags the table has 13 rows. Turning defaultYRotation off and autoTurn on gives
// 19: one row fewer, then six automatic turn rows plus "AutoReset".
ParamTable FollowParams::Table() const {
    ParamTable t;
    const RangeRow view[] = {
        {"FOV", fov, 20, 100},
        {"Distance", distance, 0, 10},
        {"RotationSpeedX", rotationSpeedX, 0, 10},
        {"RotationSpeedY", rotationSpeedY, 0, 10},
        {"RotationYMax", rotationYMax, 0, rotationYMaxTop},
        {"RotationYMin", rotationYMin, -80, 0},
    };
    for (const RangeRow& row : view) Put(t, row);
    t.Put("TargetOffset", std::make_unique<Vector3Param>(engine::Vector3(0, 0, 0)));
    Put(t, {"FollowCoef", followCoef, 0, 10});
    Put(t, {"Spring", 0, 0, 1});
    if (defaultYRotation) Put(t, {"DefaultYRotation", 0, -80, 80});
    Put(t, {"AutoYRotation", 0, 0, 1});
    t.Put("DeadZone", std::make_unique<Vector2Param>(engine::Vector2(0, 0)));
    if (autoTurn) {
        for (const RangeRow& row : kAutoTurnRows) Put(t, row);
        t.Put("AutoReset", std::make_unique<BoolParam>(true));
    }
    t.Put("Orthographic", std::make_unique<BoolParam>(false));
    return t;
}

}  // namespace vc
