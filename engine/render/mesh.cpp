/*
 * Builds triangle meshes and keeps their bounds and version in step with the data. The shape
 * functions collect vertices and indices in a Builder, which hands them to SetData for checking
 * and copying. SetData, Append and Clear finish in Changed, which raises the version and measures
 * the bounds again; assignment copies the bounds and raises the version itself. Code added here
 * that edits the vectors must do the same, or the renderer keeps drawing its old upload.
 */
#include "engine/render/mesh.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/math/mathf.h"
#include "engine/render/ui_draw_list.h"

namespace engine {
namespace {

// Ids start at 1 and are not reused. The atomic counter keeps them distinct across threads;
// relaxed order is enough, as no other data depends on it.
std::uint64_t NextMeshId() {
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

// Builds shapes with the winding fixed by an outward hint, so no face is ever culled by mistake.
struct Builder {
    std::vector<MeshVertex> v;
    std::vector<std::uint32_t> i;

    std::uint32_t Add(Vector3 p, Vector3 n) {
        v.push_back({p, n, 0xffffffffu});
        return static_cast<std::uint32_t>(v.size() - 1);
    }
    // Swaps two corners when the face points against the sum of its corner normals, so callers
    // need not care about winding, but their normals must point outwards. A triangle without area
    // gives 0 and is kept as it is.
    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        const Vector3 pa = v[a].position, pb = v[b].position, pc = v[c].position;
        const Vector3 facing = Vector3::Cross(pb - pa, pc - pa);
        const Vector3 hint = v[a].normal + v[b].normal + v[c].normal;
        if (Vector3::Dot(facing, hint) < 0.0f) std::swap(b, c);
        i.push_back(a);
        i.push_back(b);
        i.push_back(c);
    }
    // The corners must follow the outline in either direction, because the split runs along the
    // diagonal from a to c.
    void Quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }
    std::shared_ptr<Mesh> Make() {
        auto mesh = std::make_shared<Mesh>();
        mesh->SetData(v, i);
        return mesh;
    }
};

// A ring of 'segments' quads around Y between two heights, radii and normals given per ring.
void Band(Builder& b, int segments, float y0, float r0, float y1, float r1, float ny0, float ny1,
          float nr0, float nr1) {
    const auto first = static_cast<std::uint32_t>(b.v.size());
    // The last column repeats the first at a full turn, so the quads need no index wrap: 24
    // segments give 25 columns, or 50 vertices.
    for (int s = 0; s <= segments; ++s) {
        const float a = Mathf::PI * 2.0f * static_cast<float>(s) / static_cast<float>(segments);
        const float cx = std::cos(a), sz = std::sin(a);
        b.Add({cx * r0, y0, sz * r0}, Vector3{cx * nr0, ny0, sz * nr0}.Normalized());
        b.Add({cx * r1, y1, sz * r1}, Vector3{cx * nr1, ny1, sz * nr1}.Normalized());
    }
    for (int s = 0; s < segments; ++s) {
        // The columns alternate between the two rings, so k and k + 1 are one column and k + 2 and
        // k + 3 the next.
        const std::uint32_t k = first + static_cast<std::uint32_t>(s) * 2;
        b.Quad(k, k + 2, k + 3, k + 1);
    }
}

// The rim gets vertices of its own, since sharing the side's would smooth the hard edge. The sign
// of 'ny' also decides which way the triangles face.
void Cap(Builder& b, int segments, float y, float radius, float ny) {
    const std::uint32_t centre = b.Add({0, y, 0}, {0, ny, 0});
    const auto first = static_cast<std::uint32_t>(b.v.size());
    for (int s = 0; s <= segments; ++s) {
        const float a = Mathf::PI * 2.0f * static_cast<float>(s) / static_cast<float>(segments);
        b.Add({std::cos(a) * radius, y, std::sin(a) * radius}, {0, ny, 0});
    }
    for (int s = 0; s < segments; ++s) {
        b.Triangle(centre, first + static_cast<std::uint32_t>(s), first + static_cast<std::uint32_t>(s) + 1);
    }
}

// Rings of a sphere of 'radius' from latitude angle t0 to t1 (0 = top pole, PI = bottom), shifted
// up by 'lift'.
void SphereZone(Builder& b, float radius, int segments, int rings, float t0, float t1, float lift) {
    for (int r = 0; r < rings; ++r) {
        const float a0 = t0 + (t1 - t0) * static_cast<float>(r) / static_cast<float>(rings);
        const float a1 = t0 + (t1 - t0) * static_cast<float>(r + 1) / static_cast<float>(rings);
        // The cosine and sine that place a ring are also its normal, as on a unit sphere. 'lift'
        // moves positions only.
        Band(b, segments, std::cos(a0) * radius + lift, std::sin(a0) * radius, std::cos(a1) * radius + lift,
             std::sin(a1) * radius, std::cos(a0), std::cos(a1), std::sin(a0), std::sin(a1));
    }
}

}  // namespace

Mesh::Mesh() : id_(NextMeshId()) {}

// The copy has an id of its own and a version starting at 0, so the renderer's cache tells the two
// apart.
Mesh::Mesh(const Mesh& other)
    : vertices_(other.vertices_), indices_(other.indices_), bounds_(other.bounds_), id_(NextMeshId()) {}

// The id stays and the version goes up rather than being copied: an equal version number would
// hide the new data from the cache.
Mesh& Mesh::operator=(const Mesh& other) {
    if (this != &other) {
        vertices_ = other.vertices_;
        indices_ = other.indices_;
        bounds_ = other.bounds_;
        ++version_;
    }
    return *this;
}

std::shared_ptr<Mesh> Mesh::Box(Vector3 size) {
    Builder b;
    const Vector3 h = size * 0.5f;
    const Vector3 normals[6] = {Vector3::right(), Vector3::left(), Vector3::up(),
                                Vector3::down(), Vector3::forward(), Vector3::back()};
    for (const Vector3 n : normals) {
        // Two axes spanning the face.
        const Vector3 u = std::fabs(n.y) > 0.5f ? Vector3::right() : Vector3::up();
        const Vector3 w = Vector3::Cross(n, u);
        auto corner = [&](float su, float sw) {
            // Finds the corner on a cube from -1 to 1, then scales it: size (2, 4, 6) gives h =
            // (1, 2, 3), so (1, 1, 1) lands on (1, 2, 3).
            const Vector3 p = n + u * su + w * sw;
            return b.Add({p.x * h.x, p.y * h.y, p.z * h.z}, n);
        };
        // C++ leaves the order of these calls open, so vertex numbering may vary, but each
        // returned index still names its own corner.
        b.Quad(corner(-1, -1), corner(1, -1), corner(1, 1), corner(-1, 1));
    }
    return b.Make();
}

std::shared_ptr<Mesh> Mesh::Plane(float width, float depth) {
    Builder b;
    const float x = width * 0.5f, z = depth * 0.5f;
    b.Quad(b.Add({-x, 0, -z}, Vector3::up()), b.Add({x, 0, -z}, Vector3::up()), b.Add({x, 0, z}, Vector3::up()),
           b.Add({-x, 0, z}, Vector3::up()));
    return b.Make();
}

std::shared_ptr<Mesh> Mesh::Sphere(float radius, int segments, int rings) {
    Builder b;
    SphereZone(b, radius, std::max(segments, 3), std::max(rings, 2), 0.0f, Mathf::PI, 0.0f);
    return b.Make();
}

std::shared_ptr<Mesh> Mesh::Cylinder(float radius, float height, int segments) {
    Builder b;
    segments = std::max(segments, 3);
    const float h = height * 0.5f;
    Band(b, segments, -h, radius, h, radius, 0, 0, 1, 1);
    Cap(b, segments, h, radius, 1.0f);
    Cap(b, segments, -h, radius, -1.0f);
    return b.Make();
}

std::shared_ptr<Mesh> Mesh::Capsule(float radius, float height, int segments) {
    Builder b;
    segments = std::max(segments, 3);
    // Half the straight part: radius 0.5 and height 2 give 0.5. Height 0.6 would give -0.2, so it
    // becomes 0 and the shape is a sphere.
    const float half = std::max(height * 0.5f - radius, 0.0f);
    const int rings = std::max(segments / 4, 2);
    SphereZone(b, radius, segments, rings, 0.0f, Mathf::PI * 0.5f, half);
    if (half > 0.0f) Band(b, segments, half, radius, -half, radius, 0, 0, 1, 1);
    SphereZone(b, radius, segments, rings, Mathf::PI * 0.5f, Mathf::PI, -half);
    return b.Make();
}

bool Mesh::SetData(std::span<const MeshVertex> vertices, std::span<const std::uint32_t> indices) {
    if (indices.size() % 3 != 0) {
        Log::Error("Mesh: " + std::to_string(indices.size()) + " indices do not make whole triangles");
        return false;
    }
    // All checks come before the first assignment, which is what leaves the mesh untouched on
    // refusal.
    for (const std::uint32_t index : indices) {
        if (index >= vertices.size()) {
            Log::Error("Mesh: index " + std::to_string(index) + " is past the " +
                       std::to_string(vertices.size()) + " vertices");
            return false;
        }
    }
    vertices_.assign(vertices.begin(), vertices.end());
    indices_.assign(indices.begin(), indices.end());
    Changed();
    return true;
}

void Mesh::Append(const Mesh& other, const Matrix4x4& transform, Color32 tint) {
    // Normals go through the inverse transpose, so squashed shapes keep their shading.
    const Matrix4x4 normalMatrix = transform.Inverse().Transpose();
    // Taken before anything is added: with 4 vertices already here, the other mesh's index 2
    // becomes 6.
    const auto base = static_cast<std::uint32_t>(vertices_.size());
    const Color t = tint.ToColor();
    // Copies first: 'other' may be this mesh.
    const std::size_t vertexCount = other.vertices_.size();
    const std::size_t indexCount = other.indices_.size();
    vertices_.reserve(vertices_.size() + vertexCount);
    indices_.reserve(indices_.size() + indexCount);
    for (std::size_t k = 0; k < vertexCount; ++k) {
        MeshVertex v = other.vertices_[k];
        v.position = transform.MultiplyPoint3x4(v.position);
        v.normal = normalMatrix.MultiplyVector(v.normal).Normalized();
        v.rgba = PackRgba(UnpackRgba(v.rgba).ToColor() * t);
        vertices_.push_back(v);
    }
    // A mirroring transform turns faces inside out; swapping two corners turns them back.
    const Vector3 c0 = transform.GetColumn3(0), c1 = transform.GetColumn3(1), c2 = transform.GetColumn3(2);
    // The sign of the determinant shows mirroring: scale (-1, 1, 1) gives -1 and turns corners 0,
    // 1, 2 into 0, 2, 1. Mirroring two axes gives +1 and needs no swap.
    const bool mirrored = Vector3::Dot(Vector3::Cross(c0, c1), c2) < 0.0f;
    for (std::size_t k = 0; k + 2 < indexCount; k += 3) {
        const std::uint32_t a = other.indices_[k] + base, b = other.indices_[k + 1] + base,
                            c = other.indices_[k + 2] + base;
        indices_.push_back(a);
        indices_.push_back(mirrored ? c : b);
        indices_.push_back(mirrored ? b : c);
    }
    Changed();
}

void Mesh::Clear() {
    vertices_.clear();
    indices_.clear();
    Changed();
}

// Scans every vertex, so the cost of each Append grows with the whole merged mesh, not just the
// part added.
void Mesh::Changed() {
    ++version_;
    if (vertices_.empty()) {
        bounds_ = Bounds{};
        return;
    }
    // Starts from a real vertex, not zero: points at x 5 and 7 must give 5 to 7, not 0 to 7.
    Vector3 lo = vertices_[0].position, hi = lo;
    for (const MeshVertex& v : vertices_) {
        lo = Vector3::Min(lo, v.position);
        hi = Vector3::Max(hi, v.position);
    }
    bounds_.SetMinMax(lo, hi);
}

}  // namespace engine
