/*
 * Filters a triangle list down to what can be indexed without leaving the vertex array, stores it
 * and has the shape rebuilt; Describe then lends the stored arrays to the world.
 */
#include "engine/physics/mesh_collider.h"

#include <string>

#include "engine/core/log.h"

namespace engine {

void MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<int> indices) {
    const int count = static_cast<int>(vertices.size());
    if (indices.size() % 3 != 0) {
        Log::Error("MeshCollider " + name() + ": " + std::to_string(indices.size()) +
                   " indices is not a whole number of triangles; the rest is dropped");
        // Cutting the tail first keeps i + 1 and i + 2 inside the array in the loop below: 8
        // indices become 6.
        indices.resize(indices.size() - indices.size() % 3);
    }
    std::vector<int> kept;
    kept.reserve(indices.size());
    int dropped = 0;
    for (std::size_t i = 0; i < indices.size(); i += 3) {
        const int a = indices[i], b = indices[i + 1], c = indices[i + 2];
        // One bad index drops the whole triangle: with 4 vertices, {0, 1, 4} goes.
        if (a < 0 || a >= count || b < 0 || b >= count || c < 0 || c >= count) {
            ++dropped;
            continue;
        }
        kept.insert(kept.end(), {a, b, c});
    }
    if (dropped > 0) {
        Log::Error("MeshCollider " + name() + ": " + std::to_string(dropped) +
                   " triangles point past the vertices and are dropped");
    }
    vertices_ = std::move(vertices);
    indices_ = std::move(kept);
    ShapeChanged();
}

void MeshCollider::Describe(detail::ShapeDesc& desc) const {
    desc.kind = detail::ShapeDesc::Mesh;
    // These point at the members rather than copies, so they must not outlive the collider, and
    // SetMesh replaces the contents behind them.
    desc.vertices = &vertices_;
    desc.indices = &indices_;
}

}  // namespace engine
