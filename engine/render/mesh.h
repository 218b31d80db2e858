#pragma once
// Mesh: triangles in an object's own space (position, normal and a vertex colour per vertex), made
// procedurally: the primitive shapes, or any vertex and index data (roads, sidewalks, buildings,
// water), and merged from several meshes into one (static city chunks). Triangles are wound so that
// Cross(b - a, c - a) points out of the front face. Meshes are shared between renderers through
// std::shared_ptr; the renderer uploads a mesh again whenever its version changes.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/math/bounds.h"
#include "engine/math/color.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/vector3.h"

namespace engine {

struct MeshVertex {
    Vector3 position{};
    Vector3 normal{0.0f, 1.0f, 0.0f};
    // Red in the lowest byte (see PackRgba); multiplies the material's colour.
    std::uint32_t rgba = 0xffffffffu;
};

class Mesh {
public:
    Mesh();
    Mesh(const Mesh& other);
    Mesh& operator=(const Mesh& other);

    // Unit-sized shapes centred on the origin unless sizes are given; Y is the long axis of the
    // cylinder and capsule (height counts the caps; a capsule never gets shorter than its width).
    static std::shared_ptr<Mesh> Box(Vector3 size = Vector3::one());
    static std::shared_ptr<Mesh> Plane(float width = 1.0f, float depth = 1.0f);
    static std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 24, int rings = 12);
    static std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 2.0f, int segments = 24);
    static std::shared_ptr<Mesh> Capsule(float radius = 0.5f, float height = 2.0f, int segments = 24);

    // Replaces the data. Refused (logged, the mesh left as it was) when the index count is not a
    // multiple of three or an index points past the vertices.
    bool SetData(std::span<const MeshVertex> vertices, std::span<const std::uint32_t> indices);
    // Appends another mesh moved by 'transform' (normals follow), its vertex colours multiplied by
    // 'tint': how static geometry sharing a material is merged into one draw.
    void Append(const Mesh& other, const Matrix4x4& transform, Color32 tint = Color32{255, 255, 255, 255});
    void Clear();

    const std::vector<MeshVertex>& vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }
    int vertexCount() const { return static_cast<int>(vertices_.size()); }
    int triangleCount() const { return static_cast<int>(indices_.size() / 3); }
    bool empty() const { return indices_.empty(); }
    // Bounds in the mesh's own space, kept up to date by every change.
    const Bounds& bounds() const { return bounds_; }

    // Identifies the mesh for the renderer's cache; version changes with every edit.
    std::uint64_t id() const { return id_; }
    std::uint64_t version() const { return version_; }

private:
    void Changed();

    std::vector<MeshVertex> vertices_;
    std::vector<std::uint32_t> indices_;
    Bounds bounds_{};
    std::uint64_t id_ = 0;
    std::uint64_t version_ = 0;
};

}  // namespace engine
