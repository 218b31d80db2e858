/*
 * Turns the object trees under the root canvases into one draw list and submits it when something
 * has changed. RenderFrame settles the layout, takes a stamp and either returns early or calls
 * BuildUiDrawList, which runs Walk over each root canvas with one reused mesh builder. Alpha and
 * clip pass down the recursion by value, so a fade or mask on one branch cannot reach its
 * siblings. The list, the textures and the last stamp live in a single static state that outlasts
 * a Runtime, which is why Install resets part of it.
 */
#include "engine/ui/ui_system.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/runtime_state.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/font.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/ui_kind.h"
#include "engine/ui/ui_mesh_builder.h"

namespace engine {

namespace {

// The flag is needed because the mesh builder reads a rect with no area as the whole screen, so
// the rect alone cannot say whether a mask applies.
struct Clip {
    Rect rect{};
    bool active = false;
};

// Draws one element and what lies below it. Every transform met is watched, so any later change to
// the tree's shape or poses is seen without walking it again.
void Walk(GameObject& g, const UiFrame& frame, float alpha, Clip clip, UiMeshBuilder& mesh) {
    const auto& components = g.components();
    // Groups are gathered before anything is drawn, so they fade this object's own graphics
    // wherever they sit among the components. Nested groups multiply: 0.5 inside 0.5 draws at
    // 0.25.
    for (const Component* c : components) {
        if ((c->kindBits() & ui_kind::kCanvasGroup) == 0) continue;
        const auto* group = static_cast<const CanvasGroup*>(c);
        if (group->enabled()) alpha *= group->alpha();
    }
    // Negated so that a NaN alpha stops here as zero does; the children are then neither drawn nor
    // watched by this walk.
    if (!(alpha > 0.0f)) return;
    for (Component* c : components) {
        if ((c->kindBits() & ui_kind::kGraphic) == 0) continue;
        auto* graphic = static_cast<Graphic*>(c);
        if (!graphic->enabled()) continue;
        Color color = graphic->EffectiveColor();
        color.a *= alpha;
        mesh.SetClip(clip.active ? clip.rect : Rect{});
        graphic->Populate(mesh, frame, color);
    }
    // Runs after the graphics, so a mask cuts the children and not the object it sits on.
    for (const Component* c : components) {
        if ((c->kindBits() & ui_kind::kRectMask) == 0 || !static_cast<const RectMask2D*>(c)->enabled())
            continue;
        const Rect r = frame.ScreenBounds();
        if (!clip.active) {
            clip.rect = r;
            clip.active = true;
        } else {
            // Masks intersect: x from 0 to 100 under x from 60 to 200 leaves 60 to 100. An overlap
            // without area has to end the walk, since SetClip would take it for no clip.
            clip.rect = Rect::MinMaxRect(
                std::fmax(clip.rect.xMin(), r.xMin()), std::fmax(clip.rect.yMin(), r.yMin()),
                std::fmin(clip.rect.xMax(), r.xMax()), std::fmin(clip.rect.yMax(), r.yMax()));
        }
        // Everything below is cut away.
        if (!(clip.rect.width > 0.0f && clip.rect.height > 0.0f)) return;
    }
    // Watching comes before the active test, so an inactive child is watched too, though nothing
    // beneath it is.
    for (Transform* t : g.transform().children()) {
        t->Watch();
        GameObject& child = *t->gameObject();
        if (!child.activeSelf()) continue;
        Walk(child, ui_detail::ChildFrame(child, frame), alpha, clip, mesh);
    }
}

struct SystemState {
    UiDrawList list;
    Renderer* lastRenderer = nullptr;
    ui_detail::UiStamp drawn;
    bool submitted = false;
    std::uint64_t rebuilds = 0;
    // The atlas texture per renderer; a handful at most over a run.
    struct Texture {
        Renderer* renderer;
        int id;
    };
    std::vector<Texture> textures;
};

SystemState& State() {
    static SystemState s;
    return s;
}

}  // namespace

void BuildUiDrawList(UiDrawList& list, int textureId) {
    list.Clear();
    // Kept, with its scratch outlines.
    static UiMeshBuilder mesh(list);
    // The static builder is bound to a list by its constructor on the first call only; later calls
    // depend on this to switch lists and drop the old texture and clip.
    mesh.Restart(list);
    mesh.SetTexture(textureId, textureId != 0 ? Font::WhiteUv() : Vector2{});
    mesh.SetScreen(Canvas::ScreenSize());
    for (Canvas* c : Canvas::RootCanvases()) {
        GameObject& root = *c->gameObject();
        root.transform().Watch();
        // Groups above the canvas fade it too.
        const Transform* parent = root.transform().parent();
        // Starts at the parent because Walk multiplies in the root's own groups; starting at the
        // root could count a 0.5 group twice.
        const float alpha = parent != nullptr ? CanvasGroup::AlphaOf(*parent->gameObject()) : 1.0f;
        Walk(root, c->rootFrame(), alpha, Clip{}, mesh);
    }
}

void BuildUiDrawList(UiDrawList& list) {
    BuildUiDrawList(list, UiSystem::AtlasTexture(*Renderer::Current()));
}

int UiSystem::AtlasTexture(Renderer& renderer) {
    SystemState& s = State();
    for (const auto& t : s.textures) {
        if (t.renderer == &renderer) return t.id;
    }
    const Bitmap& atlas = Font::Atlas();
    // An empty atlas is remembered as 0, and that answer stands until the renderer's entry is
    // dropped.
    const int id = atlas.empty() ? 0 : renderer.CreateTexture(atlas);
    s.textures.push_back({&renderer, id});
    return id;
}

const UiDrawList& UiSystem::drawList() {
    return State().list;
}

std::uint64_t UiSystem::rebuilds() {
    return State().rebuilds;
}

bool UiSystem::RenderFrame() {
    SystemState& s = State();
    Renderer* renderer = Renderer::Current();
    if (renderer != s.lastRenderer) {
        // A renderer met again may be a new one at the same address: give it the atlas afresh.
        std::erase_if(s.textures,
                      [renderer](const SystemState::Texture& t) { return t.renderer == renderer; });
    }
    ui_detail::EnsureLayout();
    // Taken after layout, so changes made by layout itself are part of this stamp, and before the
    // build, so one counted during the build makes the next stamp differ.
    const ui_detail::UiStamp now = ui_detail::UiStamp::Now();
    if (s.submitted && renderer == s.lastRenderer && now == s.drawn) return false;
    BuildUiDrawList(s.list, AtlasTexture(*renderer));
    renderer->SubmitUi(s.list);
    ++s.rebuilds;
    s.lastRenderer = renderer;
    s.drawn = now;
    s.submitted = true;
    return true;
}

bool UiSystem::installed() { return Runtime::Current() != nullptr && detail::CurrentState().uiInstalled; }

void UiSystem::Install() {
    if (Runtime::Current() == nullptr) return;
    detail::RuntimeState& runtime = detail::CurrentState();
    if (runtime.uiInstalled) return;
    runtime.uiInstalled = true;
    // A new runtime: its first frame builds and submits a list whatever the last one drew.
    SystemState& s = State();
    s.submitted = false;
    s.lastRenderer = nullptr;
    s.textures.clear();
}

}  // namespace engine
