#include "content/hud_sprite_image.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

namespace vc {

namespace {

// One shape of a picture, in the picture's box (y up, guns point right). A lean moves the bottom
// edge sideways: grips, magazines and stocks slant.
struct Piece {
    UiShape shape;
    float x0, y0, x1, y1;
    float round = 0.0f;  // corner radius as a share of the shorter side
    float lean = 0.0f;
};

struct Picture {
    std::string_view sprite;
    Vector2 box;
    std::span<const Piece> pieces;
    float alpha = 1.0f;  // marks are fainter than weapons
};

constexpr UiShape kBox = UiShape::Rectangle;
constexpr UiShape kRounded = UiShape::RoundedRectangle;
constexpr UiShape kRound = UiShape::Circle;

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

constexpr Picture kPictures[] = {
    {weapon_sprites::kCrosshair, {1.0f, 1.0f}, kCrosshair},
    {weapon_sprites::kFists, {2.0f, 1.0f}, kFists},
    {weapon_sprites::kGlock, {2.0f, 1.0f}, kGlock},
    {weapon_sprites::kAk74, {2.0f, 1.0f}, kAk74},
    {weapon_sprites::kShotgun, {2.0f, 1.0f}, kShotgun},
    {weapon_sprites::kEmptySlot, {1.0f, 1.0f}, kEmptySlot, 0.35f},
    {weapon_sprites::kLockedSlot, {1.0f, 1.0f}, kLockedSlot},
};

const Picture* Find(std::string_view sprite) {
    for (const Picture& p : kPictures) {
        if (p.sprite == sprite) return &p;
    }
    return nullptr;
}

// The rim's width in box units, drawn under each piece so pieces laid over others stay apart.
constexpr float kRim = 0.035f;

void Shape(const Piece& piece, float grow, Vector2 origin, float scale, float ppu,
           std::vector<Vector2>& out) {
    const float x0 = origin.x + (piece.x0 - grow) * scale;
    const float x1 = origin.x + (piece.x1 + grow) * scale;
    const float y0 = origin.y + (piece.y0 - grow) * scale;
    const float y1 = origin.y + (piece.y1 + grow) * scale;
    if (piece.lean != 0.0f) {
        const float lean = piece.lean * scale;
        out.clear();
        out.push_back({x0 + lean, y0});
        out.push_back({x1 + lean, y0});
        out.push_back({x1, y1});
        out.push_back({x0, y1});
        return;
    }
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
    if (picture == nullptr || r.width == 0.0f || r.height == 0.0f) {
        Image::Populate(mesh, frame, color);
        return;
    }
    // The picture keeps its proportions, centred in the rect with its rim inside it.
    const Vector2 box = picture->box + Vector2{2.0f * kRim, 2.0f * kRim};
    const float scale = std::min(std::fabs(r.width) / box.x, std::fabs(r.height) / box.y);
    const Vector2 origin{r.center().x - picture->box.x * scale * 0.5f,
                         r.center().y - picture->box.y * scale * 0.5f};
    const float ppu =
        std::sqrt(std::fabs(frame.toScreen.a * frame.toScreen.d - frame.toScreen.b * frame.toScreen.c));
    color.a *= picture->alpha;
    const Color rim{0.0f, 0.0f, 0.0f, 0.5f * color.a};
    std::vector<Vector2>& outline = mesh.scratchOutline();
    for (const Piece& piece : picture->pieces) {
        Shape(piece, kRim, origin, scale, ppu, outline);
        mesh.FillConvex(frame, outline, rim);
        Shape(piece, 0.0f, origin, scale, ppu, outline);
        mesh.FillConvex(frame, outline, color);
    }
}

}  // namespace vc
