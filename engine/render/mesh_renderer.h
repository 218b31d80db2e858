#pragma once
// MeshRenderer: draws a mesh with a material at its object's transform. The tint multiplies the
// material's colour for this object alone (alpha included: the camera fades the one building in its
// way by lowering its tint's alpha, and the renderer then blends just that object). The object's
// layer is matched against the drawing camera's culling mask.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/game_behaviour.h"
#include "engine/core/transform_watch.h"
#include "engine/math/bounds.h"
#include "engine/math/color.h"
#include "engine/math/matrix4x4.h"
#include "engine/render/enabled_list.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace engine {

class MeshRenderer;

// What the renderer's front end keeps of one drawn MeshRenderer between frames: its world matrix,
// its object's activity and layer, and its mesh's box in the world. They are worked out again only
// after the transform (or a parent, or the object's activation or layer) changed, or the mesh did.
struct MeshDrawCache : TransformWatch {
    MeshRenderer* owner = nullptr;
    Matrix4x4 model{};
    bool active = false;
    int layer = 0;
    // The world box of 'boundsMesh' at 'boundsVersion'; null: to be worked out.
    Bounds bounds{};
    const Mesh* boundsMesh = nullptr;
    std::uint64_t boundsVersion = 0;
};

class MeshRenderer : public GameBehaviour {
public:
    MeshRenderer() = default;
    MeshRenderer(std::shared_ptr<Mesh> mesh_, std::shared_ptr<Material> material_)
        : mesh(std::move(mesh_)), material(std::move(material_)) {}
    // A copy shares the mesh and material and joins the drawn renderers once enabled.
    MeshRenderer(const MeshRenderer& other)
        : GameBehaviour(other), mesh(other.mesh), material(other.material), color(other.color) {}
    MeshRenderer& operator=(const MeshRenderer&) = delete;

    std::shared_ptr<Mesh> mesh;
    std::shared_ptr<Material> material;
    Color color = Color::white();

    void SetAlpha(float alpha) { color.a = alpha; }
    float alpha() const { return color.a; }

    Matrix4x4 localToWorldMatrix() const;
    // The mesh's bounds moved into the world (a box around the turned box).
    Bounds bounds() const;

    // Enabled renderers on active objects (the current runtime's).
    static const std::vector<MeshRenderer*>& enabledRenderers();

    void OnEnable() override;
    void OnDisable() override;

private:
    EnabledList<MeshRenderer>::Slot slot_;
    MeshDrawCache drawCache_;
    friend class DrawListBuilder;
};

}  // namespace engine
