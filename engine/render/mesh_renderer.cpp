/*
 * Gives a renderer's matrix and world bounds from its current transform, and keeps the render
 * world's list of enabled renderers up to date.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/core/transform.h"
#include "engine/render/bounds_util.h"
#include "engine/render/render_world.h"

namespace engine {

// Built anew on each call, so a caller needing it repeatedly should hold on to the result.
Matrix4x4 MeshRenderer::localToWorldMatrix() const {
    const Transform& t = transform();
    return Matrix4x4::TRS(t.position(), t.rotation(), t.lossyScale());
}

Bounds MeshRenderer::bounds() const {
    // Without a mesh the bounds shrink to a point at the object's position.
    if (!mesh) return Bounds{transform().position(), Vector3::zero()};
    return TransformBounds(mesh->bounds(), localToWorldMatrix());
}

const std::vector<MeshRenderer*>& MeshRenderer::enabledRenderers() {
    static const std::vector<MeshRenderer*> kNone;
    const RenderWorld* world = RenderWorld::Current();
    return world != nullptr ? world->meshRenderers.items() : kNone;
}

void MeshRenderer::OnEnable() {
    RenderWorld::Get().meshRenderers.Add(this, slot_);
}

void MeshRenderer::OnDisable() {
    slot_.Leave();
    // Followed again from its pose then when it next draws.
    drawCache_.Unwatch();
}

}  // namespace engine
