/*
 * Builds a flat ring in the XZ plane from pairs of outer and inner vertices, two triangles per
 * segment, and hands it to the caller's mesh.
 */
#include "camera/ring_primitive.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/math/mathf.h"

namespace vc {

using engine::Mathf;

void RingPrimitive::Generate(engine::Mesh& mesh, float radiusA, float radiusB, float thickness, int segments) {
    radiusA = Mathf::Clamp(radiusA, 0.0f, 100.0f);
    radiusB = Mathf::Clamp(radiusB, 0.0f, 100.0f);
    thickness = Mathf::Clamp(thickness, 0.0f, 100.0f);
    // Three is the fewest that enclose an area, and the clamp keeps the divisor of the angle above
    // zero.
    segments = Mathf::Clamp(segments, 3, 100);

    std::vector<engine::MeshVertex> vertices(static_cast<size_t>(segments) * 2);
    std::vector<std::uint32_t> indices;
    indices.reserve(static_cast<size_t>(segments) * 6);
    for (int i = 0; i < segments; ++i) {
        const float a = 2.0f * Mathf::PI * static_cast<float>(i) / static_cast<float>(segments);
        // Sine goes to x and cosine to z, so vertex 0 lies on +z.
        const float s = std::sin(a), c = std::cos(a);
        engine::MeshVertex& outer = vertices[static_cast<size_t>(i) * 2];
        engine::MeshVertex& inner = vertices[static_cast<size_t>(i) * 2 + 1];
        outer.position = {radiusA * s, 0.0f, radiusB * c};
        inner.position = {(radiusA - thickness) * s, 0.0f, (radiusB - thickness) * c};
        outer.normal = inner.normal = engine::Vector3::down();

        const auto o0 = static_cast<std::uint32_t>(i * 2), i0 = o0 + 1;
        // The modulo closes the ring: with 50 segments, i = 49 joins vertices 98 and 99 to 0 and
        // 1.
        const auto o1 = static_cast<std::uint32_t>(((i + 1) % segments) * 2), i1 = o1 + 1;
        // Wound to face down, matching the downward normals.
        indices.insert(indices.end(), {o0, i0, o1, i0, i1, o1});
    }
    mesh.SetData(vertices, indices);
}

}  // namespace vc
