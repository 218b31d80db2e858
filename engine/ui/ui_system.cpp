#include "engine/ui/ui_system.h"

#include <cmath>
#include <cstring>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/font.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/ui_mesh_builder.h"

namespace engine {

namespace {

struct Hasher {
    std::uint64_t h = 0xcbf29ce484222325ull;
    void Add(std::uint64_t v) { h = (h ^ v) * 0x100000001B3ull; }
    void Add(float f) {
        std::uint32_t bits;
        std::memcpy(&bits, &f, 4);
        Add(static_cast<std::uint64_t>(bits));
    }
    void Add(const UiFrame& f) {
        const float vals[] = {f.toScreen.a,  f.toScreen.b, f.toScreen.c, f.toScreen.d, f.toScreen.tx,
                              f.toScreen.ty, f.rect.x,     f.rect.y,     f.rect.width, f.rect.height};
        for (float v : vals) Add(v);
    }
    void Add(Color c) {
        Add(c.r);
        Add(c.g);
        Add(c.b);
        Add(c.a);
    }
};

struct Clip {
    Rect rect{};
    bool active = false;
};

// Walks one canvas: hashes what would be drawn and, with a mesh builder, draws it.
void Walk(GameObject& g, const UiFrame& frame, float alpha, Clip clip, Hasher& hash, UiMeshBuilder* mesh) {
    for (Component* c : g.components()) {
        const auto* group = dynamic_cast<const CanvasGroup*>(c);
        if (group != nullptr && group->enabled()) alpha *= group->alpha();
    }
    if (!(alpha > 0.0f)) return;
    hash.Add(static_cast<std::uint64_t>(g.GetInstanceID()));
    hash.Add(frame);
    for (Component* c : g.components()) {
        auto* graphic = dynamic_cast<Graphic*>(c);
        if (graphic == nullptr || !graphic->enabled()) continue;
        Color color = graphic->EffectiveColor();
        color.a *= alpha;
        hash.Add(color);
        hash.Add(graphic->StateHash());
        if (mesh != nullptr) {
            mesh->SetClip(clip.active ? clip.rect : Rect{});
            graphic->Populate(*mesh, frame, color);
        }
    }
    for (Component* c : g.components()) {
        const auto* mask = dynamic_cast<const RectMask2D*>(c);
        if (mask == nullptr || !mask->enabled()) continue;
        const Rect r = frame.ScreenBounds();
        if (!clip.active) {
            clip.rect = r;
            clip.active = true;
        } else {
            clip.rect = Rect::MinMaxRect(
                std::fmax(clip.rect.xMin(), r.xMin()), std::fmax(clip.rect.yMin(), r.yMin()),
                std::fmin(clip.rect.xMax(), r.xMax()), std::fmin(clip.rect.yMax(), r.yMax()));
        }
        // Everything below is cut away.
        if (!(clip.rect.width > 0.0f && clip.rect.height > 0.0f)) return;
        hash.Add(clip.rect.x);
        hash.Add(clip.rect.y);
        hash.Add(clip.rect.width);
        hash.Add(clip.rect.height);
    }
    for (Transform* t : g.transform().children()) {
        GameObject& child = *t->gameObject();
        if (!child.activeSelf()) continue;
        Walk(child, ui_detail::ChildFrame(child, frame), alpha, clip, hash, mesh);
    }
}

std::uint64_t WalkAll(UiMeshBuilder* mesh) {
    Hasher hash;
    const Vector2 screen = Canvas::ScreenSize();
    hash.Add(screen.x);
    hash.Add(screen.y);
    for (Canvas* c : Canvas::RootCanvases()) {
        GameObject& root = *c->gameObject();
        float alpha = 1.0f;
        // Groups above the canvas fade it too.
        for (const Transform* t = root.transform().parent(); t != nullptr; t = t->parent()) {
            for (Component* comp : t->gameObject()->components()) {
                const auto* group = dynamic_cast<const CanvasGroup*>(comp);
                if (group != nullptr && group->enabled()) alpha *= group->alpha();
            }
        }
        Walk(root, c->rootFrame(), alpha, Clip{}, hash, mesh);
    }
    return hash.h;
}

struct SystemState {
    UiDrawList list;
    Runtime* hooked = nullptr;
    Renderer* lastRenderer = nullptr;
    std::uint64_t lastSignature = 0;
    bool submitted = false;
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
    UiMeshBuilder mesh(list);
    mesh.SetTexture(textureId, textureId != 0 ? Font::WhiteUv() : Vector2{});
    WalkAll(&mesh);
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
    const int id = atlas.empty() ? 0 : renderer.CreateTexture(atlas);
    s.textures.push_back({&renderer, id});
    return id;
}

std::uint64_t UiSystem::Signature() {
    Canvas::UpdateLayouts();
    return WalkAll(nullptr);
}

const UiDrawList& UiSystem::drawList() {
    return State().list;
}

bool UiSystem::RenderFrame() {
    SystemState& s = State();
    Renderer* renderer = Renderer::Current();
    if (renderer != s.lastRenderer) {
        // A renderer met again may be a new one at the same address: give it the atlas afresh.
        std::erase_if(s.textures,
                      [renderer](const SystemState::Texture& t) { return t.renderer == renderer; });
    }
    const std::uint64_t signature = Signature() ^ (ui_detail::g_uiVersion * 0x9E3779B97F4A7C15ull);
    if (s.submitted && renderer == s.lastRenderer && signature == s.lastSignature) return false;
    BuildUiDrawList(s.list, AtlasTexture(*renderer));
    renderer->SubmitUi(s.list);
    s.lastRenderer = renderer;
    s.lastSignature = signature;
    s.submitted = true;
    return true;
}

void UiSystem::Install() {
    SystemState& s = State();
    Runtime* rt = Runtime::Current();
    if (rt == nullptr || rt == s.hooked) return;
    s.hooked = rt;
    s.submitted = false;
    s.lastRenderer = nullptr;
    s.textures.clear();
    rt->renderFrame.Add([] { RenderFrame(); });
    // A later Runtime may take the same address: forget this one when it ends.
    rt->applicationQuitting.Add([] { State().hooked = nullptr; });
}

}  // namespace engine
