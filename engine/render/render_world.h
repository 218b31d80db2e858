#pragma once
// RenderWorld: what the renderer keeps of one Runtime's scene: the enabled mesh renderers, lights,
// lines, particle systems and cameras, the look (RenderSettings), and the transforms the front end
// follows for its cached instances. The Runtime owns it (made on first use, gone after every
// object), so a new Runtime starts with empty lists and the default look.
#include "engine/core/transform_watch.h"
#include "engine/render/enabled_list.h"
#include "engine/render/render_settings.h"

namespace engine {

class Camera;
class Light;
class LineRenderer;
class MeshRenderer;
class ParticleSystem;

class RenderWorld {
public:
    RenderWorld() = default;
    RenderWorld(const RenderWorld&) = delete;
    RenderWorld& operator=(const RenderWorld&) = delete;

    // The current Runtime's; null without one.
    static RenderWorld* Current();
    // The same, for a change: stops the program with a message without a Runtime.
    static RenderWorld& Get();

    EnabledList<MeshRenderer> meshRenderers;
    EnabledList<Light> lights;
    EnabledList<LineRenderer> lines;
    EnabledList<ParticleSystem> particleSystems;
    // In the order they were enabled (the first main camera wins).
    EnabledList<Camera, true> cameras;
    RenderSettings::Values look;
    // Mesh renderers whose transform moved (or whose object changed activation or layer) since the
    // front end last drew.
    TransformChangeList movedRenderers;
};

}  // namespace engine
