// Boxes, rays, planes, rectangles and colours.
#include <gtest/gtest.h>

#include "engine/math/bounds.h"
#include "engine/math/color.h"
#include "engine/math/plane.h"
#include "engine/math/ray.h"
#include "engine/math/rect.h"

using engine::Bounds;
using engine::Plane;
using engine::Ray;
using engine::Rect;
using engine::Vector2;
using engine::Vector3;

// Boxes, planes, rectangles and colours are checked against numbers worked out by hand, with no
// runtime and nothing shared between the tests. The edge rules differ by type: a box includes its
// faces, while a rectangle leaves out its max edges. Rays report distance in world units, whatever
// the length of their direction.
TEST(MathBounds, ContainsEncapsulateAndClosestPoint) {
    // The second argument is the full size, so the extents are half of it: 4 / 2 = 2 for y.
    Bounds b({0, 0, 0}, {2, 4, 6});
    EXPECT_EQ(b.extents, (Vector3{1, 2, 3}));
    EXPECT_EQ(b.min(), (Vector3{-1, -2, -3}));
    EXPECT_TRUE(b.Contains({1, 2, 3}));  // on the corner
    EXPECT_FALSE(b.Contains({1.01f, 0, 0}));

    // Only the face that has to move does: max x goes from 1 to 5 while min stays, which shifts
    // the centre to x = 2.
    b.Encapsulate(Vector3{5, 0, 0});
    EXPECT_EQ(b.min(), (Vector3{-1, -2, -3}));
    EXPECT_EQ(b.max(), (Vector3{5, 2, 3}));
    // This box spans y from 9 to 11, so only the top rises.
    b.Encapsulate(Bounds({0, 10, 0}, {2, 2, 2}));
    EXPECT_EQ(b.max(), (Vector3{5, 11, 3}));

    const Bounds unit({0, 0, 0}, {2, 2, 2});
    EXPECT_EQ(unit.ClosestPoint({0.5f, 0.5f, 0.5f}), (Vector3{0.5f, 0.5f, 0.5f}));
    // Each axis is clamped by itself: 5 becomes 1, -5 becomes -1, and 0.25 is already inside.
    EXPECT_EQ(unit.ClosestPoint({5, -5, 0.25f}), (Vector3{1, -1, 0.25f}));
    EXPECT_FLOAT_EQ(unit.SqrDistance({3, 0, 0}), 4.0f);

    EXPECT_TRUE(unit.Intersects(Bounds({2, 0, 0}, {2, 2, 2})));  // touching faces
    EXPECT_FALSE(unit.Intersects(Bounds({2.5f, 0, 0}, {2, 2, 2})));
    EXPECT_TRUE(unit.Intersects(Bounds({0, 0, 0}, {0.5f, 0.5f, 0.5f})));  // nested
}

TEST(MathBounds, IntersectRay) {
    const Bounds box({0, 0, 10}, {2, 2, 2});
    struct Case {
        const char* what;
        Vector3 origin;
        Vector3 direction;
        bool hit;
        float distance;
    };
    // The box spans z from 9 to 11, and x and y from -1 to 1. The diagonal ray is within x after 4
    // to 6 steps of (1, 0, 1) and within z after 5 to 7, so it enters at 5 steps: 5 * 1.41421 =
    // 7.07107.
    const Case cases[] = {
        {"straight on", {0, 0, 0}, {0, 0, 1}, true, 9},
        {"unnormalised direction", {0, 0, 0}, {0, 0, 20}, true, 9},
        {"from the far side", {0, 0, 20}, {0, 0, -1}, true, 9},
        {"misses beside", {3, 0, 0}, {0, 0, 1}, false, 0},
        {"points away", {0, 0, 0}, {0, 0, -1}, false, 0},
        {"starts inside", {0, 0.5f, 10}, {1, 0, 0}, true, 0},
        {"parallel outside the slab", {0, 5, 0}, {0, 0, 1}, false, 0},
        {"parallel along a face", {0, 1, 0}, {0, 0, 1}, true, 9},
        {"diagonal", {-5, 0, 4}, {1, 0, 1}, true, 7.0710678f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        float distance = -1.0f;
        EXPECT_EQ(box.IntersectRay(Ray(c.origin, c.direction), distance), c.hit);
        EXPECT_EQ(box.IntersectRay(Ray(c.origin, c.direction)), c.hit);
        // On a miss the row's distance is only a filler, so it is not compared.
        if (c.hit) {
            EXPECT_NEAR(distance, c.distance, 1e-4f);
        }
    }
}

TEST(MathPlane, SidesDistancesAndRaycast) {
    // The normal of length 2 is brought to length 1, leaving the plane y = 1; otherwise the
    // distances below would double.
    const Plane ground(Vector3{0, 2, 0}, Vector3{0, 1, 0});
    EXPECT_EQ(ground.normal, Vector3::up());
    EXPECT_FLOAT_EQ(ground.GetDistanceToPoint({4, 3, 4}), 2.0f);
    EXPECT_TRUE(ground.GetSide({0, 1.5f, 0}));
    EXPECT_FALSE(ground.GetSide({0, -1, 0}));
    EXPECT_FALSE(ground.SameSide({0, 2, 0}, {0, 0, 0}));
    EXPECT_EQ(ground.ClosestPointOnPlane({3, 7, -2}), (Vector3{3, 1, -2}));
    EXPECT_FLOAT_EQ(ground.flipped().GetDistanceToPoint({0, 3, 0}), -2.0f);

    float enter = 0.0f;
    EXPECT_TRUE(ground.Raycast(Ray({0, 5, 0}, {0, -1, 0}), enter));
    EXPECT_FLOAT_EQ(enter, 4.0f);
    EXPECT_FALSE(ground.Raycast(Ray({0, 5, 0}, {0, 1, 0}), enter));
    // The distance is written even when the result is false: -4 means the plane lies 4 behind the
    // ray, and 0 below means the ray is parallel.
    EXPECT_FLOAT_EQ(enter, -4.0f);
    EXPECT_FALSE(ground.Raycast(Ray({0, 5, 0}, {1, 0, 0}), enter));
    EXPECT_FLOAT_EQ(enter, 0.0f);
}

TEST(MathRect, EdgesAndOverlap) {
    const Rect r(10, 20, 30, 40);
    EXPECT_TRUE(r.Contains({10, 20}));
    EXPECT_FALSE(r.Contains({40, 60}));  // max edges are outside
    EXPECT_TRUE(r.Contains({39.9f, 59.9f}));
    EXPECT_EQ(r.center(), (Vector2{25, 40}));
    EXPECT_TRUE(r.Overlaps(Rect(39, 59, 5, 5)));
    EXPECT_FALSE(r.Overlaps(Rect(40, 20, 5, 5)));
    const Rect flipped(10, 10, -4, -6);
    // Negative sizes reach back from the corner: 10 - 4 = 6 and 10 - 6 = 4.
    EXPECT_EQ(flipped.min(), (Vector2{6, 4}));
    EXPECT_TRUE(flipped.Contains({8, 8}));
    EXPECT_EQ(Rect::MinMaxRect(1, 2, 4, 8), Rect(1, 2, 3, 6));
    // x is (25 - 10) / 30 = 0.5; y would be (0 - 20) / 40 = -0.5 and is clamped to 0.
    EXPECT_EQ(r.PointToNormalized({25, 0}), (Vector2{0.5f, 0}));
}

TEST(MathColor, LerpAndPacking) {
    using engine::Color;
    using engine::Color32;
    const Color mid = Color::Lerp(Color::black(), Color::white(), 0.5f);
    EXPECT_FLOAT_EQ(mid.r, 0.5f);
    EXPECT_FLOAT_EQ(mid.a, 1.0f);
    // Lerp clamps 3 to 1 and so stops at blue, while LerpUnclamped goes on past white.
    EXPECT_EQ(Color::Lerp(Color::red(), Color::blue(), 3.0f), Color::blue());
    EXPECT_FLOAT_EQ(Color::LerpUnclamped(Color::black(), Color::white(), 2.0f).g, 2.0f);
    // 0.5 * 255 = 127.5 rounds up to 128; -1 and 2 are clamped to 0 and 255.
    EXPECT_EQ(Color32::FromColor({0.5f, -1.0f, 2.0f, 1.0f}), (Color32{128, 0, 255, 255}));
    EXPECT_FLOAT_EQ(Color32(255, 0, 51, 0).ToColor().b, 0.2f);
}
