/*
 * Draws a named sprite as a stack of flat shapes. Each picture is a constant array of pieces laid
 * out in its own small box, and a table ties the array to a sprite name, a box size and an
 * opacity. Populate looks the name up, fits the box into the frame's rect and walks the pieces in
 * array order, so later pieces cover earlier ones. Shape writes one outline at a time into a
 * buffer borrowed from the mesh, and that outline has to be filled before the next call replaces
 * it.
 */
#include "content/hud_sprite_image.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

namespace vc {

namespace {

// One shape of a picture, in the picture's box (y up, guns and vehicles point right). A lean moves
// the bottom edge sideways: grips, magazines, stocks and forks slant. A cut is drawn in the rim's
// dark over the pieces before it (hubs, windows), so wheels read as wheels.
struct Piece {
    UiShape shape;
    // Corners in box units, with x0 < x1 and y0 < y1: Shape widens a piece by lowering the first
    // pair and raising the second.
    float x0, y0, x1, y1;
    float round = 0.0f;  // corner radius as a share of the shorter side
    // In box units, positive to the right. The first piece of kGlock spans 0.50 to 0.88 at its top
    // and, with a lean of -0.16, 0.34 to 0.72 at its bottom. A leaning piece becomes a
    // sharp-cornered quadrilateral whatever its shape and round say.
    float lean = 0.0f;
    bool cut = false;
};

struct Picture {
    std::string_view sprite;
    Vector2 box;
    // A view, not a copy; the piece arrays are namespace-scope constants, so they outlive it.
    std::span<const Piece> pieces;
    float alpha = 1.0f;  // marks are fainter than weapons
};

constexpr UiShape kBox = UiShape::Rectangle;
constexpr UiShape kRounded = UiShape::RoundedRectangle;
constexpr UiShape kRound = UiShape::Circle;

// The bars end 0.10 short of the dot. A rim of 0.035 on both sides leaves a clear gap of 0.03, so
// a wider rim or dot would soon close it.
constexpr Piece kCrosshair[] = {
    {kBox, 0.00f, 0.45f, 0.34f, 0.55f},   {kBox, 0.66f, 0.45f, 1.00f, 0.55f},
    {kBox, 0.45f, 0.00f, 0.55f, 0.34f},   {kBox, 0.45f, 0.66f, 0.55f, 1.00f},
    {kRound, 0.44f, 0.44f, 0.56f, 0.56f},
};

constexpr Piece kFists[] = {
    {kRounded, 0.575f, 0.02f, 1.425f, 0.75f, 0.3f}, {kRounded, 0.575f, 0.57f, 0.79f, 0.97f, 0.5f},
    {kRounded, 0.79f, 0.60f, 1.00f, 1.00f, 0.5f},   {kRounded, 1.00f, 0.60f, 1.21f, 1.00f, 0.5f},
    {kRounded, 1.21f, 0.57f, 1.425f, 0.95f, 0.5f},  {kRounded, 0.50f, 0.27f, 1.15f, 0.50f, 0.5f},
};

constexpr Piece kGlock[] = {
    {kBox, 0.50f, 0.06f, 0.88f, 0.56f, 0.1f, -0.16f},
    {kBox, 0.86f, 0.34f, 1.16f, 0.42f},
    {kBox, 1.10f, 0.34f, 1.18f, 0.54f},
    {kBox, 0.50f, 0.52f, 1.62f, 0.64f},
    {kRounded, 0.42f, 0.62f, 1.70f, 0.86f, 0.2f},
};

constexpr Piece kAk74[] = {
    {kBox, 0.06f, 0.30f, 0.42f, 0.60f, 0.1f, -0.06f},
    {kBox, 0.55f, 0.18f, 0.70f, 0.50f, 0.0f, -0.08f},
    {kRounded, 0.40f, 0.48f, 1.15f, 0.70f, 0.1f},
    {kBox, 1.15f, 0.68f, 1.50f, 0.74f},
    {kRounded, 1.15f, 0.50f, 1.55f, 0.68f, 0.3f},
    {kBox, 1.55f, 0.57f, 1.96f, 0.64f},
    {kBox, 1.82f, 0.63f, 1.87f, 0.74f},
    {kBox, 0.86f, 0.06f, 1.04f, 0.50f, 0.1f, 0.16f},
};

constexpr Piece kShotgun[] = {
    {kBox, 0.04f, 0.30f, 0.48f, 0.60f, 0.1f, -0.04f},
    {kBox, 0.56f, 0.34f, 0.78f, 0.44f},
    {kRounded, 0.44f, 0.44f, 0.92f, 0.68f, 0.1f},
    {kBox, 0.92f, 0.59f, 1.96f, 0.68f},
    {kBox, 0.92f, 0.48f, 1.70f, 0.57f},
    {kRounded, 1.08f, 0.42f, 1.48f, 0.60f, 0.4f},
};

constexpr Piece kEmptySlot[] = {
    {kBox, 0.44f, 0.25f, 0.56f, 0.75f},
    {kBox, 0.25f, 0.44f, 0.75f, 0.56f},
};

constexpr Piece kLockedSlot[] = {
    {kBox, 0.30f, 0.50f, 0.40f, 0.80f},
    {kBox, 0.60f, 0.50f, 0.70f, 0.80f},
    {kRounded, 0.30f, 0.72f, 0.70f, 0.88f, 0.5f},
    {kRounded, 0.22f, 0.12f, 0.78f, 0.56f, 0.15f},
};

constexpr Piece kCarIcon[] = {
    {kRounded, 0.10f, 0.22f, 1.90f, 0.58f, 0.3f},
    {kRounded, 0.55f, 0.50f, 1.35f, 0.86f, 0.35f},
    {kRounded, 0.68f, 0.58f, 1.22f, 0.78f, 0.3f, 0.0f, true},
    {kRound, 0.30f, 0.02f, 0.70f, 0.42f},
    {kRound, 1.30f, 0.02f, 1.70f, 0.42f},
    {kRound, 0.43f, 0.15f, 0.57f, 0.29f, 0.0f, 0.0f, true},
    {kRound, 1.43f, 0.15f, 1.57f, 0.29f, 0.0f, 0.0f, true},
};

constexpr Piece kMotorbikeIcon[] = {
    {kRound, 0.08f, 0.04f, 0.60f, 0.56f},
    {kRound, 1.40f, 0.04f, 1.92f, 0.56f},
    {kRound, 0.24f, 0.20f, 0.44f, 0.40f, 0.0f, 0.0f, true},
    {kRound, 1.56f, 0.20f, 1.76f, 0.40f, 0.0f, 0.0f, true},
    {kRounded, 0.50f, 0.34f, 1.36f, 0.62f, 0.4f},
    {kRounded, 0.42f, 0.58f, 1.00f, 0.72f, 0.5f},
    {kBox, 1.34f, 0.30f, 1.44f, 0.92f, 0.0f, 0.24f},
    {kRounded, 1.24f, 0.86f, 1.52f, 0.94f, 0.5f},
};

// The cuts are nearly as large as the wheels and leave rings 0.07 thick. The tubes come after
// them, or the cuts would darken them. The first two leaning tubes meet near x 1.0 at y 0.30, and
// the third ends at 1.61 to 1.69, over the front wheel's centre at 1.66.
constexpr Piece kBicycleIcon[] = {
    {kRound, 0.06f, 0.04f, 0.62f, 0.60f},
    {kRound, 1.38f, 0.04f, 1.94f, 0.60f},
    {kRound, 0.13f, 0.11f, 0.55f, 0.53f, 0.0f, 0.0f, true},
    {kRound, 1.45f, 0.11f, 1.87f, 0.53f, 0.0f, 0.0f, true},
    {kBox, 0.62f, 0.30f, 0.70f, 0.74f, 0.0f, 0.33f},
    {kBox, 1.36f, 0.30f, 1.44f, 0.70f, 0.0f, -0.40f},
    {kBox, 0.66f, 0.64f, 1.42f, 0.70f},
    {kBox, 1.38f, 0.31f, 1.46f, 0.86f, 0.0f, 0.23f},
    {kRounded, 0.52f, 0.74f, 0.80f, 0.82f, 0.5f},
    {kRounded, 1.32f, 0.84f, 1.56f, 0.90f, 0.5f},
};

constexpr Piece kTankIcon[] = {
    {kRounded, 0.05f, 0.04f, 1.95f, 0.40f, 0.5f},
    {kRound, 0.16f, 0.10f, 0.40f, 0.34f, 0.0f, 0.0f, true},
    {kRound, 1.60f, 0.10f, 1.84f, 0.34f, 0.0f, 0.0f, true},
    {kBox, 0.20f, 0.36f, 1.80f, 0.58f},
    {kRounded, 0.60f, 0.56f, 1.30f, 0.84f, 0.4f},
    {kBox, 1.26f, 0.66f, 1.96f, 0.74f},
};

constexpr Piece kCopterIcon[] = {
    {kRounded, 0.40f, 0.16f, 1.36f, 0.70f, 0.5f}, {kRounded, 0.50f, 0.38f, 0.86f, 0.60f, 0.4f, 0.0f, true},
    {kBox, 1.30f, 0.40f, 1.94f, 0.50f},           {kBox, 1.84f, 0.40f, 1.95f, 0.72f},
    {kBox, 0.84f, 0.68f, 0.92f, 0.86f},           {kRounded, 0.10f, 0.84f, 1.66f, 0.91f, 0.5f},
    {kBox, 0.60f, 0.04f, 0.66f, 0.18f},           {kBox, 1.10f, 0.04f, 1.16f, 0.18f},
    {kRounded, 0.40f, 0.01f, 1.36f, 0.06f, 0.5f},
};

constexpr Piece kMechIcon[] = {
    {kRounded, 0.38f, 0.80f, 0.62f, 0.97f, 0.2f}, {kRounded, 0.25f, 0.44f, 0.75f, 0.80f, 0.15f},
    {kRounded, 0.10f, 0.40f, 0.23f, 0.78f, 0.4f}, {kRounded, 0.77f, 0.40f, 0.90f, 0.78f, 0.4f},
    {kBox, 0.30f, 0.08f, 0.46f, 0.46f},           {kBox, 0.54f, 0.08f, 0.70f, 0.46f},
    {kRounded, 0.24f, 0.02f, 0.48f, 0.10f, 0.4f}, {kRounded, 0.52f, 0.02f, 0.76f, 0.10f, 0.4f},
};

// The second piece leans back by 0.34, so its bottom spans 1.18 to 1.61 and overlaps the first
// piece, leaving no gap in the hull.
constexpr Piece kBoatIcon[] = {
    {kBox, 0.12f, 0.10f, 1.56f, 0.42f, 0.0f, 0.10f},
    {kBox, 1.52f, 0.10f, 1.95f, 0.42f, 0.0f, -0.34f},
    {kRounded, 0.40f, 0.40f, 1.10f, 0.70f, 0.2f},
    {kRounded, 0.56f, 0.50f, 0.96f, 0.62f, 0.3f, 0.0f, true},
    {kBox, 0.70f, 0.68f, 0.76f, 0.94f},
};

// A sprite constant without a row here makes Draws return false and Populate fall back to the
// plain image.
constexpr Picture kPictures[] = {
    {weapon_sprites::kCrosshair, {1.0f, 1.0f}, kCrosshair},
    {weapon_sprites::kFists, {2.0f, 1.0f}, kFists},
    {weapon_sprites::kGlock, {2.0f, 1.0f}, kGlock},
    {weapon_sprites::kAk74, {2.0f, 1.0f}, kAk74},
    {weapon_sprites::kShotgun, {2.0f, 1.0f}, kShotgun},
    {weapon_sprites::kEmptySlot, {1.0f, 1.0f}, kEmptySlot, 0.35f},
    {weapon_sprites::kLockedSlot, {1.0f, 1.0f}, kLockedSlot},
    {vehicle_sprites::kCar, {2.0f, 1.0f}, kCarIcon},
    {vehicle_sprites::kMotorbike, {2.0f, 1.0f}, kMotorbikeIcon},
    {vehicle_sprites::kBicycle, {2.0f, 1.0f}, kBicycleIcon},
    {vehicle_sprites::kTank, {2.0f, 1.0f}, kTankIcon},
    {vehicle_sprites::kCopter, {2.0f, 1.0f}, kCopterIcon},
    {vehicle_sprites::kMech, {1.0f, 1.0f}, kMechIcon},
    {vehicle_sprites::kBoat, {2.0f, 1.0f}, kBoatIcon},
};

// The result points into the constant table, so it stays valid and nobody frees it; an unknown
// name gives null.
const Picture* Find(std::string_view sprite) {
    for (const Picture& p : kPictures) {
        if (p.sprite == sprite) return &p;
    }
    return nullptr;
}

// The rim's width in box units, drawn under each piece so pieces laid over others stay apart.
constexpr float kRim = 0.035f;

// The growth is in box units and is added before scaling, so the rim keeps its proportion to the
// picture at any size.
void Shape(const Piece& piece, float grow, Vector2 origin, float scale, float ppu,
           std::vector<Vector2>& out) {
    const float x0 = origin.x + (piece.x0 - grow) * scale;
    const float x1 = origin.x + (piece.x1 + grow) * scale;
    const float y0 = origin.y + (piece.y0 - grow) * scale;
    const float y1 = origin.y + (piece.y1 + grow) * scale;
    if (piece.lean != 0.0f) {
        const float lean = piece.lean * scale;
        // The buffer still holds the previous outline, and this branch appends to it.
        out.clear();
        out.push_back({x0 + lean, y0});
        out.push_back({x1 + lean, y0});
        out.push_back({x1, y1});
        out.push_back({x0, y1});
        return;
    }
    // Taken from the grown size, so the rim's corners are a little rounder than the fill's: a side
    // of 0.24 with a share of 0.2 gives 0.048, and 0.062 once grown by 0.035 on each side.
    const float radius = piece.round * std::min(x1 - x0, y1 - y0);
    UiMeshBuilder::Outline(piece.shape, Rect::MinMaxRect(x0, y0, x1, y1), radius, ppu, out);
}

}  // namespace

bool HudSpriteImage::Draws(std::string_view sprite) {
    return Find(sprite) != nullptr;
}

void HudSpriteImage::Populate(UiMeshBuilder& mesh, const UiFrame& frame, Color color) {
    const Picture* picture = Find(sprite());
    const Rect& r = frame.rect;
    // A negative width or height passes this test and is handled by the absolute values below.
    if (picture == nullptr || r.width == 0.0f || r.height == 0.0f) {
        Image::Populate(mesh, frame, color);
        return;
    }
    // The picture keeps its proportions, centred in the rect with its rim inside it.
    const Vector2 box = picture->box + Vector2{2.0f * kRim, 2.0f * kRim};
    // The tighter axis decides. A 200 by 100 rect with a 2 by 1 picture gives min(200 / 2.07, 100
    // / 1.07), about 93.46. The picture's bottom then lies 46.73 below the centre and the rim adds
    // 3.27, which lands exactly on the edge at 50.
    const float scale = std::min(std::fabs(r.width) / box.x, std::fabs(r.height) / box.y);
    const Vector2 origin{r.center().x - picture->box.x * scale * 0.5f,
                         r.center().y - picture->box.y * scale * 0.5f};
    // Root of the transform's area factor: screen pixels per rect unit, averaged over both axes.
    // Rotation leaves it unchanged, and the absolute value covers mirrored transforms.
    const float ppu =
        std::sqrt(std::fabs(frame.toScreen.a * frame.toScreen.d - frame.toScreen.b * frame.toScreen.c));
    // Must come before the rim colour is derived, so the rim fades along with the fill: an opaque
    // colour at 0.35 gives a rim of 0.175.
    color.a *= picture->alpha;
    const Color rim{0.0f, 0.0f, 0.0f, 0.5f * color.a};
    std::vector<Vector2>& outline = mesh.scratchOutline();
    for (const Piece& piece : picture->pieces) {
        if (piece.cut) {
            // No growth and no fill on top: the half-transparent dark goes straight over the
            // pieces already drawn.
            Shape(piece, 0.0f, origin, scale, ppu, outline);
            mesh.FillConvex(frame, outline, rim);
            continue;
        }
        // The rim goes first and the fill then covers all but its border. Where the piece overlaps
        // earlier ones, that border is what separates them.
        Shape(piece, kRim, origin, scale, ppu, outline);
        mesh.FillConvex(frame, outline, rim);
        Shape(piece, 0.0f, origin, scale, ppu, outline);
        mesh.FillConvex(frame, outline, color);
    }
}

}  // namespace vc
