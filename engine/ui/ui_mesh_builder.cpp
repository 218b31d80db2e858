/*
 * Turns shapes and glyphs into screen-space triangles appended to a shared list of vertices,
 * indices and draw commands. Outline produces a convex polygon in local units, which FillConvex
 * draws with a soft edge and FillPie cuts to a sector, while AddGlyphQuad emits textured quads
 * directly. Geometry passes through Reserve, which extends or opens a command for the current
 * texture and clip, so it must be called before the vertices and indices it accounts for are
 * pushed. The member buffers are scratch space overwritten by later calls.
 */
#include "engine/ui/ui_mesh_builder.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;

// Rounds both ends of a span to whole pixels, keeping it at least one pixel long (a mirrored span,
// a > b, stays mirrored).
void SnapSpan(float& a, float& b) {
    const float lo = std::fmin(a, b);
    const float hi = std::fmax(a, b);
    float rlo = std::round(lo);
    float rhi = std::round(hi);
    // A thin span can round to nothing: 10.6 to 10.9 becomes 11 to 11. It then takes the pixel
    // holding its middle, floor(10.75) = 10 to 11.
    if (rhi - rlo < 1.0f) {
        rlo = std::floor((lo + hi) * 0.5f);
        rhi = rlo + 1.0f;
    }
    if (a <= b) {
        a = rlo;
        b = rhi;
    } else {
        a = rhi;
        b = rlo;
    }
}

int ArcSegments(float radiusPixels, float sweep) {
    // The count follows the radius in pixels within fixed bounds, then is scaled to the sweep and
    // rounded up: radius 20 gives 18 for a full circle and ceil(4.5) = 5 for a quarter.
    const int full = std::clamp(static_cast<int>(radiusPixels * 0.9f), 12, 96);
    return std::max(2, static_cast<int>(std::ceil(static_cast<float>(full) * sweep / (2.0f * kPi))));
}

float Cross(Vector2 a, Vector2 b) {
    return a.x * b.y - a.y * b.x;
}

}  // namespace

// Points run counter-clockwise with y up, and FillPie relies on that order to tell the inside of
// each edge.
void UiMeshBuilder::Outline(UiShape shape, const Rect& r, float radius, float ppu,
                            std::vector<Vector2>& out) {
    out.clear();
    const float w = std::fabs(r.width);
    const float h = std::fabs(r.height);
    const float x0 = r.xMin(), y0 = r.yMin(), x1 = r.xMax(), y1 = r.yMax();
    if (shape == UiShape::Circle) {
        const Vector2 c{(x0 + x1) * 0.5f, (y0 + y1) * 0.5f};
        const float rx = w * 0.5f, ry = h * 0.5f;
        const int n = ArcSegments(std::max(rx, ry) * ppu, 2.0f * kPi);
        for (int i = 0; i < n; ++i) {
            const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(n);
            out.push_back({c.x + std::cos(a) * rx, c.y + std::sin(a) * ry});
        }
        return;
    }
    const float rad =
        shape == UiShape::RoundedRectangle ? std::clamp(radius, 0.0f, std::min(w, h) * 0.5f) : 0.0f;
    // A corner rounder than a square one by less than half a pixel would not show, so four points
    // are enough.
    if (rad * ppu < 0.5f) {
        out.insert(out.end(), {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}});
        return;
    }
    const int n = ArcSegments(rad * ppu, 0.5f * kPi);
    // The centres follow the same order as the arcs, beginning at the x1, y0 corner with an angle
    // of -90 degrees. Each arc includes both of its end points, so the straight sides are simply
    // the gaps between one arc and the next.
    const Vector2 centers[4] = {
        {x1 - rad, y0 + rad}, {x1 - rad, y1 - rad}, {x0 + rad, y1 - rad}, {x0 + rad, y0 + rad}};
    for (int corner = 0; corner < 4; ++corner) {
        const float startAngle = -0.5f * kPi + 0.5f * kPi * static_cast<float>(corner);
        for (int i = 0; i <= n; ++i) {
            const float a = startAngle + 0.5f * kPi * static_cast<float>(i) / static_cast<float>(n);
            out.push_back({centers[corner].x + std::cos(a) * rad, centers[corner].y + std::sin(a) * rad});
        }
    }
}

// Keeps the part of the polygon on the side the normal points to, walking the edges and adding a
// point at each crossing. The result comes back in poly through the swap, so scratch must be a
// different vector. The normal need not have unit length, as only signs and ratios are used.
void UiMeshBuilder::ClipByHalfPlane(std::vector<Vector2>& poly, Vector2 point, Vector2 normal,
                                    std::vector<Vector2>& scratch) {
    scratch.clear();
    const std::size_t n = poly.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Vector2 a = poly[i];
        const Vector2 b = poly[(i + 1) % n];
        const float da = Vector2::Dot(a - point, normal);
        const float db = Vector2::Dot(b - point, normal);
        if (da >= 0.0f) scratch.push_back(a);
        if ((da >= 0.0f) != (db >= 0.0f)) {
            // The two distances lie on different sides here, so the divisor is not zero: da = 3
            // and db = -1 give t = 0.75.
            const float t = da / (da - db);
            scratch.push_back(a + (b - a) * t);
        }
    }
    poly.swap(scratch);
}

// Counts the indices at once, so the caller must push exactly indexCount of them. The returned
// base is the index of the next vertex to be pushed.
std::uint32_t UiMeshBuilder::Reserve(int indexCount) {
    auto& cmds = list_->commands;
    const int at = static_cast<int>(list_->indices.size());
    // The last command can grow only if texture and clip match and its range ends where the next
    // index will go, since a command draws one contiguous run.
    if (cmds.empty() || cmds.back().textureId != textureId_ || !(cmds.back().clip == clip_) ||
        cmds.back().firstIndex + cmds.back().indexCount != at) {
        cmds.push_back({textureId_, at, 0, clip_});
    }
    cmds.back().indexCount += indexCount;
    return static_cast<std::uint32_t>(list_->vertices.size());
}

bool UiMeshBuilder::CoversScreen() const {
    if (screen_.size() != 4 || !(screenSize_.x > 0.0f && screenSize_.y > 0.0f) ||
        (clip_.width != 0.0f && clip_.height != 0.0f)) {
        return false;
    }
    float x0 = screen_[0].x, x1 = x0, y0 = screen_[0].y, y1 = y0;
    for (const Vector2& p : screen_) {
        x0 = std::fmin(x0, p.x);
        x1 = std::fmax(x1, p.x);
        y0 = std::fmin(y0, p.y);
        y1 = std::fmax(y1, p.y);
    }
    // Four corners of their own box: an upright rectangle.
    for (const Vector2& p : screen_) {
        if ((p.x != x0 && p.x != x1) || (p.y != y0 && p.y != y1)) return false;
    }
    return x0 <= 0.0f && y0 <= 0.0f && x1 >= screenSize_.x && y1 >= screenSize_.y;
}

void UiMeshBuilder::FillConvex(const UiFrame& frame, const std::vector<Vector2>& local, Color color) {
    if (local.size() < 3 || !(color.a > 0.0f)) return;
    screen_.clear();
    // Points that fall together (a pill's straight sides have no length) would give edges without
    // a direction and bend the soft edge: keep one of each.
    for (const Vector2& p : local) {
        const Vector2 q = frame.LocalToScreen(p);
        if (screen_.empty() || (q - screen_.back()).SqrMagnitude() > 1e-4f) screen_.push_back(q);
    }
    // The outline is closed, so its last point can also coincide with its first.
    while (screen_.size() > 1 && (screen_.back() - screen_.front()).SqrMagnitude() <= 1e-4f)
        screen_.pop_back();
    const std::size_t n = screen_.size();
    if (n < 3) return;
    // Winding on screen: a mirrored frame turns the outline clockwise.
    float area = 0.0f;
    for (std::size_t i = 0; i < n; ++i) area += Cross(screen_[i], screen_[(i + 1) % n]);
    if (std::fabs(area) < 1e-6f) return;
    const float winding = area > 0.0f ? 1.0f : -1.0f;

    const std::uint32_t solid = PackRgba(color);
    // An opaque fill over the whole screen hides everything drawn before it, so the list is
    // emptied and the colour becomes the backdrop, with no triangles needed.
    if ((solid >> 24) == 0xffu && CoversScreen()) {
        list_->Clear();
        list_->backdrop = solid;
        return;
    }
    // Same colour with zero alpha, so the edge fades out without shifting towards another colour.
    const std::uint32_t clear = solid & 0x00ffffffu;
    const int count = static_cast<int>(n);
    // A fan for the inside plus two triangles per edge: four points take 2 * 3 + 4 * 6 = 30
    // indices and 8 vertices.
    const std::uint32_t base = Reserve((count - 2) * 3 + count * 6);
    auto& v = list_->vertices;
    // Inner ring (opaque) half a pixel inside the edge, outer ring (transparent) half a pixel out.
    for (std::size_t i = 0; i < n; ++i) {
        const Vector2 prev = screen_[(i + n - 1) % n];
        const Vector2 cur = screen_[i];
        const Vector2 next = screen_[(i + 1) % n];
        Vector2 e0 = (cur - prev).Normalized();
        Vector2 e1 = (next - cur).Normalized();
        // Turns the edge direction a quarter to face outwards: a counter-clockwise bottom edge (1,
        // 0) gives (0, -1). The winding sign keeps this true for mirrored outlines.
        Vector2 n0{e0.y * winding, -e0.x * winding};
        Vector2 n1{e1.y * winding, -e1.x * winding};
        Vector2 normal = (n0 + n1);
        // At a right angle the summed normals have squared length 2, so the factor is 1 and the
        // corner moves half a pixel along both axes. On a straight run it is 4, and the factor 0.5
        // restores a unit normal.
        const float len2 = normal.SqrMagnitude();
        // Scaled so both edges move by half a pixel; capped for very sharp corners.
        normal = len2 > 1e-6f ? normal * std::min(2.0f / len2, 8.0f) : n1;
        const Vector2 in = cur - normal * 0.5f;
        const Vector2 out = cur + normal * 0.5f;
        v.push_back({in.x, in.y, whiteUv_.x, whiteUv_.y, solid});
        v.push_back({out.x, out.y, whiteUv_.x, whiteUv_.y, clear});
    }
    auto& idx = list_->indices;
    // The rings are interleaved, so even offsets from base are inner points, and the fan uses only
    // those.
    for (int i = 1; i + 1 < count; ++i) {
        idx.push_back(base);
        idx.push_back(base + static_cast<std::uint32_t>(2 * i));
        idx.push_back(base + static_cast<std::uint32_t>(2 * (i + 1)));
    }
    for (int i = 0; i < count; ++i) {
        const std::uint32_t a = base + static_cast<std::uint32_t>(2 * i);
        // The modulo joins the last edge back to the first point.
        const std::uint32_t b = base + static_cast<std::uint32_t>(2 * ((i + 1) % count));
        idx.insert(idx.end(), {a, a + 1, b + 1, a, b + 1, b});
    }
}

void UiMeshBuilder::FillPie(const UiFrame& frame, const std::vector<Vector2>& local, Vector2 center,
                            float start, float sweep, Color color) {
    const std::size_t n = local.size();
    if (n < 3 || !(color.a > 0.0f) || sweep == 0.0f) return;
    // The outline's extent, so the rays below surely leave it.
    float reach = 0.0f;
    for (const Vector2& p : local) reach = std::max(reach, (p - center).Magnitude());
    // The far side of each wedge is a straight chord that passes nearer to the centre than its
    // tips, hence the generous margin.
    reach = reach * 2.0f + 1.0f;
    // The square root of the determinant is the frame's mean scale, unaffected by rotation: scales
    // of 4 and 1 give 2.
    const float pixels =
        reach *
        std::sqrt(std::fabs(frame.toScreen.a * frame.toScreen.d - frame.toScreen.b * frame.toScreen.c));
    const int steps = ArcSegments(pixels, std::fabs(sweep)) * 2;
    // A fan of thin wedges, each wedge clipped to the outline.
    std::vector<Vector2>& wedge = wedge_;
    const std::uint32_t rgba = PackRgba(color);
    for (int s = 0; s < steps; ++s) {
        const float a0 = start + sweep * static_cast<float>(s) / static_cast<float>(steps);
        // This is the same expression that yields the next wedge's a0, so neighbours share an
        // identical ray and leave no gap.
        const float a1 = start + sweep * static_cast<float>(s + 1) / static_cast<float>(steps);
        wedge.assign({center, center + Vector2{std::cos(a0), std::sin(a0)} * reach,
                      center + Vector2{std::cos(a1), std::sin(a1)} * reach});
        // A negative sweep lists the tips clockwise; swapping them gives both directions the same
        // winding.
        if (sweep < 0.0f) std::swap(wedge[1], wedge[2]);
        for (std::size_t i = 0; i < n && wedge.size() >= 3; ++i) {
            const Vector2 a = local[i];
            const Vector2 b = local[(i + 1) % n];
            const Vector2 e = b - a;
            // The normal points left of the edge, which is the inside of a counter-clockwise
            // outline.
            ClipByHalfPlane(wedge, a, {-e.y, e.x}, scratch_);
        }
        // This must come before Reserve, because a wedge clipped away entirely would give a
        // negative index count.
        if (wedge.size() < 3) continue;
        const int count = static_cast<int>(wedge.size());
        const std::uint32_t base = Reserve((count - 2) * 3);
        for (const Vector2& p : wedge) {
            const Vector2 q = frame.LocalToScreen(p);
            list_->vertices.push_back({q.x, q.y, whiteUv_.x, whiteUv_.y, rgba});
        }
        for (int i = 1; i + 1 < count; ++i) {
            list_->indices.insert(list_->indices.end(), {base, base + static_cast<std::uint32_t>(i),
                                                         base + static_cast<std::uint32_t>(i + 1)});
        }
    }
}

void UiMeshBuilder::AddGlyphQuad(const UiFrame& frame, Vector2 origin, float x0, float y0, float x1, float y1,
                                 float u0, float v0, float u1, float v1, std::uint32_t rgba) {
    const std::uint32_t base = Reserve(6);
    Vector2 p0 = frame.LocalToScreen({x0, y0});
    Vector2 p1 = frame.LocalToScreen({x1, y0});
    Vector2 p2 = frame.LocalToScreen({x1, y1});
    Vector2 p3 = frame.LocalToScreen({x0, y1});
    // Snapping applies only to frames without rotation or skew; other quads keep their exact
    // corners.
    if (frame.toScreen.b == 0.0f && frame.toScreen.c == 0.0f) {
        // A glyph a pixel thin, left between pixel centres, is not drawn at all.
        const Vector2 o = frame.LocalToScreen(origin);
        // The pen origin is moved to a whole pixel first, so glyphs sharing a baseline get the
        // same vertical shift: at 100.4 each moves by -0.4.
        const Vector2 shift{std::round(o.x) - o.x, std::round(o.y) - o.y};
        float left = p0.x + shift.x, right = p2.x + shift.x;
        float bottom = p0.y + shift.y, top = p2.y + shift.y;
        SnapSpan(left, right);
        SnapSpan(bottom, top);
        p0 = {left, bottom};
        p1 = {right, bottom};
        p2 = {right, top};
        p3 = {left, top};
    }
    auto& v = list_->vertices;
    v.push_back({p0.x, p0.y, u0, v0, rgba});
    v.push_back({p1.x, p1.y, u1, v0, rgba});
    v.push_back({p2.x, p2.y, u1, v1, rgba});
    v.push_back({p3.x, p3.y, u0, v1, rgba});
    list_->indices.insert(list_->indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

}  // namespace engine
