#include "engine/render/mesh_renderer.h"

#include "engine/core/transform.h"
#include "engine/render/bounds_util.h"

namespace engine {

MeshRenderer::~MeshRenderer() {
    list_.Remove(slot_);
}

Matrix4x4 MeshRenderer::localToWorldMatrix() const {
    const Transform& t = transform();
    return Matrix4x4::TRS(t.position(), t.rotation(), t.lossyScale());
}

Bounds MeshRenderer::bounds() const {
    if (!mesh) return Bounds{transform().position(), Vector3::zero()};
    return TransformBounds(mesh->bounds(), localToWorldMatrix());
}

void MeshRenderer::OnEnable() {
    list_.Add(this, slot_);
}

void MeshRenderer::OnDisable() {
    list_.Remove(slot_);
}

}  // namespace engine
