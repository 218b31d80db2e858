#pragma once
// MeshCollider: a triangle mesh (vertices in local space, three indices a triangle) for static level
// geometry and kinematic bodies; it takes no part in a moving body's mass.
#include <vector>

#include "engine/physics/collider.h"

namespace engine {

class MeshCollider final : public Collider {
public:
    MeshCollider() = default;
    MeshCollider(const MeshCollider&) = default;

    const std::vector<Vector3>& vertices() const { return vertices_; }
    const std::vector<int>& indices() const { return indices_; }
    // Indices out of range, and a count that is not a multiple of three, are logged and the bad
    // triangles dropped; an empty mesh collides with nothing.
    void SetMesh(std::vector<Vector3> vertices, std::vector<int> indices);

    void Describe(detail::ShapeDesc& desc) const override;

private:
    std::vector<Vector3> vertices_;
    std::vector<int> indices_;
};

}  // namespace engine
