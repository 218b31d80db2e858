/*
 * Turns the enabled components of the current runtime into one sorted DrawList. Build first
 * advances the particles and clears the list, then sets the view and look, and only when a scene
 * is to be drawn collects lights, meshes, lines and particles. Meshes pass through two stages:
 * visible ones are gathered as instances with small sortable items, then sorted and copied out in
 * drawing order as batches. World matrices and boxes are kept in each renderer's cache between
 * frames and refreshed when its transform is reported as moved or its mesh changes. Counting comes
 * last, because it reads the finished batches and vertex totals.
 */
#include "engine/render/draw_list_builder.h"

#include <algorithm>
#include <cstring>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/render/bounds_util.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_world.h"

namespace engine {
namespace {

// The transform-driven part of the cache: matrix, activity, layer; the box follows when next read.
void RefreshPose(MeshDrawCache& cache) {
    // The owner must be set before this runs. A renderer without an object counts as inactive, so
    // its layer 0 is never tested against the mask.
    const MeshRenderer& r = *cache.owner;
    const GameObject* go = r.gameObject();
    cache.active = go != nullptr && go->activeInHierarchy();
    cache.layer = go != nullptr ? go->layer() : 0;
    cache.model = r.localToWorldMatrix();
    // WorldBounds compares this with a real mesh's address, so null forces the box to be worked
    // out again with the new matrix. Renderers skipped before the frustum test never pay for that.
    cache.boundsMesh = nullptr;
}

const Bounds& WorldBounds(MeshDrawCache& cache, const Mesh& mesh) {
    // Catches both a swapped mesh (another address) and an edited one (another version). A moved
    // transform is caught by RefreshPose clearing boundsMesh.
    if (cache.boundsMesh != &mesh || cache.boundsVersion != mesh.version()) {
        cache.bounds = TransformBounds(mesh.bounds(), cache.model);
        cache.boundsMesh = &mesh;
        cache.boundsVersion = mesh.version();
    }
    return cache.bounds;
}

DrawInstance InstanceOf(const Matrix4x4& model, Color tint) {
    DrawInstance d;
    // Copies the matrix as it lies in memory, so its layout must match the 16 floats of
    // DrawInstance. The tint travels per instance while the material's colour sits on the batch,
    // so objects with different tints can still share a draw.
    std::memcpy(d.model, model.m, sizeof model.m);
    d.tint[0] = tint.r;
    d.tint[1] = tint.g;
    d.tint[2] = tint.b;
    d.tint[3] = tint.a;
    return d;
}

void AddQuad(DrawList& out, const Vector3 (&p)[4], std::uint32_t c0, std::uint32_t c1, bool textured) {
    // Two triangles p0 p1 p2 and p0 p2 p3; the first two corners take c0, the last two c1.
    const float u[4] = {0, 1, 1, 0};
    const float v[4] = {1, 1, 0, 0};
    auto at = [&](int k, std::uint32_t c) {
        return DrawVertex{p[k].x, p[k].y, p[k].z, c, textured ? u[k] : 0.0f, textured ? v[k] : 0.0f};
    };
    // Corners must come in order around the quad, since p0 and p2 form the shared diagonal. Each
    // quad adds six vertices, which Count relies on when it divides by three.
    const DrawVertex q[6] = {at(0, c0), at(1, c0), at(2, c1), at(0, c0), at(2, c1), at(3, c1)};
    out.vertices.insert(out.vertices.end(), q, q + 6);
}

}  // namespace

void DrawListBuilder::Build(const Camera* camera, int mask, const UiDrawList& ui, float particleSeconds,
                            DrawList& out) {
    RenderWorld* world = RenderWorld::Current();
    if (world != nullptr) {
        // Runs before the scene is known to be drawn, so particles keep advancing while there is
        // no camera or a backdrop covers the view.
        for (ParticleSystem* system : world->particleSystems.items()) system->Simulate(particleSeconds);
    }
    out.Clear();
    // Has to come before the collecting steps: they read the eye, the view axes and viewProj from
    // the list.
    SetLook(world, camera, ui, out);
    if (out.drawsScene && world != nullptr) {
        CollectPointLights(*world, out);
        CollectMeshes(*world, mask, out);
        SortAndBatch(out);
        // Lines go in before particles because both share one vertex array, and the list tells
        // them apart only by their counts.
        AddLines(*world, out);
        AddParticles(*world, out);
    }
    Count(out);
}

void DrawListBuilder::SetLook(const RenderWorld* world, const Camera* camera, const UiDrawList& ui,
                              DrawList& out) {
    // Only the address is kept, so the UI list must outlive every use of this DrawList.
    out.ui = &ui;
    if (camera != nullptr) {
        out.view.hasCamera = true;
        out.view.view = camera->worldToCameraMatrix();
        out.view.viewProj = camera->projectionMatrix() * out.view.view;
        const Transform& t = camera->transform();
        out.view.eye = t.position();
        out.view.right = t.right();
        out.view.up = t.up();
    }
    // The UI's backdrop hides the 3D view: the frame starts in its colour instead.
    const RenderSettings::Values& look = RenderSettings::current();
    const bool backdrop = ui.hasBackdrop();
    out.drawsScene = camera != nullptr && !backdrop;
    out.background = backdrop ? UnpackRgba(ui.backdrop).ToColor() : look.backgroundColor;
    const Light* sun = world != nullptr ? Light::sun() : nullptr;
    out.sunDirection = sun != nullptr ? sun->direction() : Light::DefaultDirection();
    out.sunColor = sun != nullptr ? sun->color * sun->intensity : Color::white();
    out.ambient = look.ambientLight;
    // Mode 0 switches fog off; the other values are filled in regardless.
    out.fog = {look.fog ? static_cast<int>(look.fogMode) : 0, look.fogStartDistance, look.fogEndDistance,
               look.fogDensity, look.fogColor};
}

void DrawListBuilder::CollectPointLights(const RenderWorld& world, DrawList& out) {
    // The nearest few, kept in order by insertion into the fixed array: no allocation, and a busy
    // street of lamps costs one distance each.
    std::array<float, kMaxPointLights> distance{};
    int count = 0;
    for (const Light* light : world.lights.items()) {
        // Written as !(x > 0) so that a NaN intensity or range is rejected as well as zero and
        // negative ones.
        if (light->type != LightType::Point || !(light->intensity > 0.0f) || !(light->range > 0.0f)) continue;
        const Vector3 at = light->transform().position();
        // Squared distances order the lights just as real ones would, without a square root.
        const float d = (at - out.view.eye).SqrMagnitude();
        int slot = count;
        while (slot > 0 && distance[static_cast<std::size_t>(slot - 1)] > d) --slot;
        // The array is full and this light is no nearer than any kept one. On a tie the light
        // found earlier stays ahead.
        if (slot >= kMaxPointLights) continue;
        // Shifts farther lights back from the end, so none is overwritten before it is copied.
        // With 1, 4, 9, 16 kept and 5 arriving, slot is 2: 9 moves to the last place, 16 drops out
        // and the result is 1, 4, 5, 9.
        for (int k = std::min(count, kMaxPointLights - 1); k > slot; --k) {
            distance[static_cast<std::size_t>(k)] = distance[static_cast<std::size_t>(k - 1)];
            out.pointLights[static_cast<std::size_t>(k)] = out.pointLights[static_cast<std::size_t>(k - 1)];
        }
        distance[static_cast<std::size_t>(slot)] = d;
        out.pointLights[static_cast<std::size_t>(slot)] = {at, light->range, light->color * light->intensity};
        count = std::min(count + 1, kMaxPointLights);
    }
    out.pointLightCount = count;
}

void DrawListBuilder::CollectMeshes(RenderWorld& world, int mask, DrawList& out) {
    found_.clear();
    opaque_.clear();
    blended_.clear();
    // Must run before the loop reads any cache, or renderers that moved would be drawn and culled
    // at their old place. The cast holds because the watches put on this list are MeshDrawCache
    // objects, so nothing of another type may be registered with it.
    world.movedRenderers.Drain([](TransformWatch& w) { RefreshPose(static_cast<MeshDrawCache&>(w)); });
    const auto planes = Camera::CalculateFrustumPlanes(out.view.viewProj);
    const Matrix4x4& view = out.view.view;
    // The third row of the view matrix is the camera's forward axis in world space, so a dot
    // product with it gives depth along the view.
    const Vector3 forward{view(2, 0), view(2, 1), view(2, 2)};
    for (MeshRenderer* r : world.meshRenderers.items()) {
        const Mesh* mesh = r->mesh.get();
        const Material* material = r->material.get();
        if (mesh == nullptr || mesh->empty() || material == nullptr) continue;
        MeshDrawCache& cache = r->drawCache_;
        if (cache.watched() == nullptr) {
            // First drawn since it was enabled: followed from here on.
            cache.owner = r;
            cache.Watch(r->transform(), world.movedRenderers);
            // The pose is read at once rather than waiting for a move to be reported, since an
            // object that stands still would otherwise keep an unfilled cache.
            RefreshPose(cache);
        }
        if (!cache.active) continue;
        const int layer = cache.layer;
        // Mask 5 (bits 0 and 2) draws layers 0 and 2 and skips layer 1. A layer outside 0 to 31
        // has no bit and is drawn whatever the mask; the range check also keeps the shift defined.
        if (layer >= 0 && layer < 32 && ((static_cast<unsigned>(mask) >> layer) & 1u) == 0) continue;
        const Color tint = r->color;
        // Material and tint alpha multiply: 0.5 and 0.5 give 0.25. At zero the object is skipped
        // before the box test and counts as neither drawn nor culled.
        const float alpha = material->color.a * tint.a;
        if (alpha <= 0.0f) continue;
        const Bounds& box = WorldBounds(cache, *mesh);
        if (!Camera::TestPlanesAABB(planes, box)) {
            ++out.stats.objectsCulled;
            continue;
        }
        ++out.stats.objectsDrawn;
        // The item refers to its instance by index, so sorting moves small items and not whole
        // matrices, and the index stays valid when found_ grows.
        const int index = static_cast<int>(found_.size());
        found_.push_back(InstanceOf(cache.model, tint));
        const float depth = Vector3::Dot(box.center - out.view.eye, forward);
        const Item item{mesh->id(), material, r, depth, index};
        if (material->transparent || alpha < 1.0f)
            blended_.push_back(item);
        else
            opaque_.push_back(item);
    }
}

void DrawListBuilder::SortAndBatch(DrawList& out) {
    // Grouped by material and mesh; near to far inside a group, so hidden pixels fail the depth
    // test before they are shaded.
    std::sort(opaque_.begin(), opaque_.end(), [](const Item& a, const Item& b) {
        // Comparing addresses gives an arbitrary order of materials, which is enough here: equal
        // ones only need to end up side by side.
        if (a.material != b.material) return a.material < b.material;
        if (a.meshId != b.meshId) return a.meshId < b.meshId;
        return a.depth < b.depth;
    });
    // Far to near; ties keep a fixed order so nothing flickers.
    std::sort(blended_.begin(), blended_.end(), [](const Item& a, const Item& b) {
        if (a.depth != b.depth) return a.depth > b.depth;
        // The index is the order of collection and unique within the frame, so no two items
        // compare equal.
        return a.instance < b.instance;
    });
    auto batch = [&](const std::vector<Item>& items, std::vector<DrawBatch>& batches) {
        for (std::size_t i = 0; i < items.size();) {
            const Item& first = items[i];
            std::size_t j = i + 1;
            // Only neighbours merge. Sorted opaque items yield one batch per material and mesh,
            // but blended items in the order A A B A yield three, because joining the last A to
            // the first two would break the depth order.
            while (j < items.size() && items[j].material == first.material && items[j].meshId == first.meshId)
                ++j;
            // firstInstance is the size before this run's instances are appended, so the batch
            // must be pushed before the loop below. Copying the mesh pointer shares ownership,
            // which keeps the mesh alive with the list.
            batches.push_back({first.renderer->mesh, first.material->color, first.material->emission,
                               static_cast<int>(out.instances.size()), static_cast<int>(j - i)});
            for (std::size_t k = i; k < j; ++k)
                out.instances.push_back(found_[static_cast<std::size_t>(items[k].instance)]);
            i = j;
        }
    };
    batch(opaque_, out.opaque);
    batch(blended_, out.blended);
}

void DrawListBuilder::AddLines(const RenderWorld& world, DrawList& out) {
    const std::size_t first = out.vertices.size();
    for (const LineRenderer* line : world.lines.items()) {
        const GameObject* go = line->gameObject();
        if (go == nullptr || !go->activeInHierarchy()) continue;
        const auto& local = line->positions();
        const int n = static_cast<int>(local.size());
        if (n < 2) continue;
        const Transform& t = line->transform();
        auto point = [&](int i) {
            // Wraps the index so a closed line's last segment ends at its first point: with 4
            // points, point(4) is point 0.
            const Vector3 p = local[static_cast<std::size_t>(((i % n) + n) % n)];
            return line->useWorldSpace ? p : t.TransformPoint(p);
        };
        // Four points make 4 segments when looped and 3 when open.
        const int segments = line->loop ? n : n - 1;
        for (int s = 0; s < segments; ++s) {
            const Vector3 a = point(s), b = point(s + 1);
            const Vector3 along = b - a;
            // Two equal points give no direction to build a ribbon on. The segment is left out but
            // still counts in t0 and t1, so the rest keep their widths and colours.
            if (along.SqrMagnitude() <= 0.0f) continue;
            // The ribbon turns about its own axis to face the eye.
            Vector3 side = Vector3::Cross(along, ((a + b) * 0.5f) - out.view.eye);
            // Seen end on, the line runs towards the eye and the cross product vanishes, so the
            // camera's up axis stands in.
            if (side.SqrMagnitude() <= 1e-12f) side = Vector3::Cross(along, out.view.up);
            side = side.Normalized();
            // Width and colour run by segment number, not by length: segment 1 of 4 covers 0.25 to
            // 0.5. One segment's t1 equals the next one's t0, so both agree at the joint.
            const float t0 = static_cast<float>(s) / static_cast<float>(segments);
            const float t1 = static_cast<float>(s + 1) / static_cast<float>(segments);
            const float w0 = Mathf::Lerp(line->startWidth, line->endWidth, t0) * 0.5f;
            const float w1 = Mathf::Lerp(line->startWidth, line->endWidth, t1) * 0.5f;
            const std::uint32_t c0 = PackRgba(Color::Lerp(line->startColor, line->endColor, t0));
            const std::uint32_t c1 = PackRgba(Color::Lerp(line->startColor, line->endColor, t1));
            // The first two corners lie at a and the last two at b, matching the order in which
            // AddQuad gives out c0 and c1.
            const Vector3 corners[4] = {a - side * w0, a + side * w0, b + side * w1, b - side * w1};
            AddQuad(out, corners, c0, c1, false);
        }
    }
    out.lineVertices = out.vertices.size() - first;
}

void DrawListBuilder::AddParticles(const RenderWorld& world, DrawList& out) {
    const std::size_t first = out.vertices.size();
    for (const ParticleSystem* system : world.particleSystems.items()) {
        const GameObject* go = system->gameObject();
        if (go == nullptr || !go->activeInHierarchy()) continue;
        const bool stretched = system->renderMode == ParticleRenderMode::Stretched;
        for (const ParticleSystem::Particle& p : system->particles()) {
            const std::uint32_t c = PackRgba(system->ColorOf(p));
            const float half = p.size * 0.5f;
            const float speed = p.velocity.Magnitude();
            // Below this speed the direction is unreliable and the division could blow up, so the
            // particle falls through to the camera-facing square.
            if (stretched && speed > 1e-4f) {
                // A streak trailing its particle: as wide as the particle, turned about its own axis
                // to face the eye, like a line.
                const Vector3 along = p.velocity / speed;
                Vector3 side = Vector3::Cross(along, p.position - out.view.eye);
                if (side.SqrMagnitude() <= 1e-12f) side = Vector3::Cross(along, out.view.up);
                side = side.Normalized() * half;
                const Vector3 head = p.position + along * half;
                // Size 0.2, speed 10 and lengthScale 0.05 put the head 0.1 ahead and the tail 0.6
                // behind, 0.7 in all. A negative scale counts as 0, leaving a square.
                const Vector3 tail =
                    p.position - along * (half + speed * std::max(system->lengthScale, 0.0f));
                // The tail comes first, so the texture's v runs from 1 at the tail to 0 at the
                // head.
                const Vector3 corners[4] = {tail - side, tail + side, head + side, head - side};
                AddQuad(out, corners, c, c, true);
                continue;
            }
            const Vector3 r = out.view.right * half;
            const Vector3 u = out.view.up * half;
            // Built on the camera's right and up axes, so the square lies parallel to the screen.
            // Positions are used as world positions, without the system's transform.
            const Vector3 corners[4] = {p.position - r - u, p.position + r - u, p.position + r + u,
                                        p.position - r + u};
            AddQuad(out, corners, c, c, true);
        }
    }
    out.particleVertices = out.vertices.size() - first;
}

void DrawListBuilder::Count(DrawList& out) {
    RenderStats& s = out.stats;
    for (const auto* batches : {&out.opaque, &out.blended}) {
        for (const DrawBatch& b : *batches) {
            ++s.drawCalls;
            // Widened before multiplying, so a large mesh with many instances cannot overflow an
            // int.
            s.triangles += static_cast<std::int64_t>(b.mesh->triangleCount()) * b.instanceCount;
        }
    }
    for (const std::size_t vertices : {out.lineVertices, out.particleVertices}) {
        // Lines and particles cost one draw call each however many there are, and none when empty.
        // The UI list is not counted here.
        if (vertices == 0) continue;
        ++s.drawCalls;
        s.triangles += static_cast<std::int64_t>(vertices / 3);
    }
}

}  // namespace engine
