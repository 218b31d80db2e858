// The script's NPC aim: the view it picks puts the crosshair's ray on the aim point, for a crosshair
// off the screen's centre and a camera that orbits the look point, so the eye moves as the view turns.
#include <gtest/gtest.h>

#include <cmath>

#include "content/scripted_npc_aim.h"
#include "engine/prelude.h"

namespace vc {
namespace {

// Distance from the point to the ray.
float Miss(Vector3 origin, Vector3 direction, Vector3 point) {
    const Vector3 d = direction.Normalized();
    const Vector3 toPoint = point - origin;
    return (toPoint - d * Vector3::Dot(toPoint, d)).Magnitude();
}

TEST(ScriptedNpcAim, TheCrosshairRayPassesThroughTheAimPoint) {
    struct Case {
        const char* name;
        Vector3 point;
        Vector3 crosshair;  // in the camera's axes
        Vector3 start;
    };
    const Vector3 centre{0.0f, 0.0f, 1.0f};
    const Vector3 aboveCentre = Vector3{0.0f, 0.12f, 1.0f}.Normalized();
    const Case cases[] = {
        {"ahead, centred", {0.0f, 1.2f, 20.0f}, centre, Vector3::forward()},
        {"to the side, crosshair above the centre", {15.0f, 1.1f, 8.0f}, aboveCentre, Vector3::forward()},
        {"behind the view", {-3.0f, 1.0f, -12.0f}, aboveCentre, Vector3::forward()},
        {"close and below", {2.0f, 0.2f, 4.0f}, aboveCentre, Vector3{0.3f, -0.2f, 1.0f}},
        {"no start direction", {6.0f, 1.0f, 6.0f}, centre, Vector3::zero()},
    };
    const Vector3 look{0.0f, 1.6f, 0.0f};
    const float distance = 3.5f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Vector3 view = ScriptedNpcAim::ViewToward(c.point, look, distance, c.crosshair, c.start);
        EXPECT_NEAR(view.Magnitude(), 1.0f, 1e-4f);
        const Vector3 eye = look - view * distance;
        EXPECT_LT(Miss(eye, Quaternion::LookRotation(view) * c.crosshair, c.point), 0.05f);
    }
}

}  // namespace
}  // namespace vc
