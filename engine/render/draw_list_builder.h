#pragma once
// DrawListBuilder: the renderer's front end. Each frame it collects the current runtime's enabled
// mesh renderers, point lights, lines and particle systems, drops what lies outside the camera's
// frustum or its culling mask, and sorts and batches the rest into a DrawList (opaque by material
// and mesh, nearest first; blended, which an alpha below 1 makes of any renderer, far to near). A
// renderer whose transform stood still keeps the world matrix and box worked out for an earlier
// frame. It needs no GPU, and nothing allocates once its lists have grown to the busiest frame.
#include <cstdint>
#include <vector>

#include "engine/render/draw_list.h"

namespace engine {

class Camera;
class Material;
class MeshRenderer;
class RenderWorld;

class DrawListBuilder {
public:
    // 'camera' null: no 3D scene, the background and the UI only. 'mask': the layers drawn (bit n
    // = layer n). Particle systems advance by 'particleSeconds' first.
    void Build(const Camera* camera, int mask, const UiDrawList& ui, float particleSeconds, DrawList& out);

private:
    struct Item {
        std::uint64_t meshId;
        const Material* material;
        const MeshRenderer* renderer;
        float depth;
        int instance;
    };

    static void SetLook(const RenderWorld* world, const Camera* camera, const UiDrawList& ui, DrawList& out);
    static void CollectPointLights(const RenderWorld& world, DrawList& out);
    void CollectMeshes(RenderWorld& world, int mask, DrawList& out);
    void SortAndBatch(DrawList& out);
    static void AddLines(const RenderWorld& world, DrawList& out);
    static void AddParticles(const RenderWorld& world, DrawList& out);
    static void Count(DrawList& out);

    std::vector<Item> opaque_;
    std::vector<Item> blended_;
    // The visible instances in the order they were found; the list holds them in drawing order.
    std::vector<DrawInstance> found_;
};

}  // namespace engine
