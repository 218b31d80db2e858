/*
 * Keeps the enabled canvases in one process-wide registry and derives from it, on demand, the
 * sorted list of root canvases that drawing order, hit tests and layout share. Layout is lazy:
 * EnsureLayout compares a stamp of what the UI depends on with the stamp taken before the last
 * pass, and runs passes when they differ. Setters therefore don't lay anything out; they mark the
 * registry or the UI version as changed and leave the work to the next reader. The CanvasGroup
 * functions at the end answer questions about an object by walking up its parents.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/core/game_object.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/ui_system.h"

namespace engine {

namespace {

struct CanvasRegistry {
    std::vector<Canvas*> enabled;  // enabling order
    std::vector<Canvas*> roots;    // sorted view, rebuilt when something moved
    bool dirty = true;
    std::uint64_t rootsMadeAt = 0;  // Transform::watchedChanges() then
};

CanvasRegistry& Registry() {
    static CanvasRegistry r;
    return r;
}

struct LayoutState {
    ui_detail::UiStamp laidOut;  // what the last pass saw
    bool running = false;
    std::uint64_t passes = 0;
    std::vector<LayoutGroup*> order;  // the groups of a pass, parents first (kept: no allocation)
    std::vector<int> depth;
};

LayoutState& Layout() {
    static LayoutState l;
    return l;
}

// A nested canvas is not in the roots, so the walk goes on past it: a group inside a nested canvas
// still counts through the root canvas above.
bool UnderRootCanvas(const GameObject& object, const std::vector<Canvas*>& roots) {
    for (const Transform* t = &object.transform(); t != nullptr; t = t->parent()) {
        const auto* c = ui_kind::First<Canvas>(*t->gameObject(), ui_kind::kCanvas);
        if (c != nullptr && std::find(roots.begin(), roots.end(), c) != roots.end()) return true;
    }
    return false;
}

int Depth(const GameObject& object) {
    int d = 0;
    for (const Transform* t = object.transform().parent(); t != nullptr; t = t->parent()) ++d;
    return d;
}

// One pass: every enabled layout group under a root canvas arranges its children, parents before
// the groups inside them.
void ArrangeAll(LayoutState& l) {
    ++l.passes;
    const std::vector<Canvas*>& roots = Canvas::RootCanvases();
    l.order.clear();
    l.depth.clear();
    for (LayoutGroup* g : LayoutGroup::EnabledGroups()) {
        if (!UnderRootCanvas(*g->gameObject(), roots)) continue;
        // A stable insertion by depth.
        const int d = Depth(*g->gameObject());
        std::size_t at = l.order.size();
        l.order.push_back(g);
        l.depth.push_back(d);
        // The strict comparison keeps groups of equal depth in the order EnabledGroups gives them.
        // With depths 1, 3 stored and a 2 arriving, the 3 moves up one place and the 2 lands
        // between them.
        for (; at > 0 && l.depth[at - 1] > d; --at) {
            l.order[at] = l.order[at - 1];
            l.depth[at] = l.depth[at - 1];
        }
        l.order[at] = g;
        l.depth[at] = d;
    }
    // The frame is read inside the loop, not collected beforehand, because a parent group arranged
    // a moment ago may have moved or resized this group's rectangle.
    for (LayoutGroup* g : l.order) g->ArrangeChildren(ui_detail::FrameOf(*g->gameObject()).rect);
}

// Passes until the layout holds still: a group that moves a child can change what another reads.
void RunLayout(LayoutState& l) {
    // The cap ends layouts that never settle, such as two groups that keep undoing each other.
    constexpr int kMaxPasses = 4;
    // While this is set, EnsureLayout and UpdateLayouts return at once, so code reached from a
    // pass cannot start another inside it and disturb the shared order and depth vectors.
    l.running = true;
    for (int pass = 0; pass < kMaxPasses; ++pass) {
        // Taken before the pass: if arranging changes anything in the stamp, the comparison below
        // fails and another pass runs. A layout that already fits costs one pass.
        l.laidOut = ui_detail::UiStamp::Now();
        ArrangeAll(l);
        if (ui_detail::UiStamp::Now() == l.laidOut) break;
    }
    l.running = false;
}

}  // namespace

void Canvas::SetSortingOrder(int order) {
    if (order == sortingOrder_) return;
    sortingOrder_ = order;
    Registry().dirty = true;
    ui_detail::MarkUiChanged();
}

void Canvas::SetScreenMatchMode(ScreenMatchMode mode) {
    if (mode == screenMatchMode_) return;
    screenMatchMode_ = mode;
    ui_detail::MarkUiChanged();
}

Vector2 Canvas::ScreenSize() {
    // A renderer must be current before sizes, scales or stamps are asked for.
    const Renderer* r = Renderer::Current();
    return {static_cast<float>(r->width()), static_cast<float>(r->height())};
}

float Canvas::scaleFactor() const {
    const Vector2 screen = ScreenSize();
    // Written as a negated "all positive" test so that NaN also ends up here. Past this point the
    // divisions and logarithms have positive arguments.
    if (!(screen.x > 0.0f && screen.y > 0.0f && referenceResolution.x > 0.0f &&
          referenceResolution.y > 0.0f)) {
        return 1.0f;
    }
    if (screenMatchMode_ == ScreenMatchMode::Expand) {
        // The smaller ratio keeps the whole reference in view. On 2400 x 1080 the ratios are 1.25
        // and 1, so the scale is 1; on 1440 x 1080 they are 0.75 and 1, so it is 0.75 and the
        // canvas becomes 1440 units high.
        return std::min(screen.x / referenceResolution.x, screen.y / referenceResolution.y);
    }
    const float match = Mathf::Clamp01(std::isnan(matchWidthOrHeight) ? 1.0f : matchWidthOrHeight);
    const float logW = std::log2(screen.x / referenceResolution.x);
    const float logH = std::log2(screen.y / referenceResolution.y);
    // Blending logarithms makes opposite ratios cancel: a screen twice the reference width and
    // half its height gives logs 1 and -1, and a match of 0.5 yields a scale of 1, where a plain
    // average would give 1.25.
    return std::exp2(logW + (logH - logW) * match);
}

UiFrame Canvas::rootFrame() const {
    const Vector2 screen = ScreenSize();
    const float s = scaleFactor();
    UiFrame f;
    f.toScreen = UiMatrix::TRS(Vector2::zero(), 0.0f, {s, s});
    // Dividing by the scale turns pixels into canvas units: 1280 x 720 with the default settings
    // has scale 2/3 and a rectangle of 1920 x 1080.
    f.rect = Rect(0.0f, 0.0f, screen.x / s, screen.y / s);
    return f;
}

bool Canvas::isRootCanvas() const {
    if (gameObject() == nullptr) return true;
    for (const Transform* t = gameObject()->transform().parent(); t != nullptr; t = t->parent()) {
        for (const Component* c : t->gameObject()->components()) {
            // A disabled canvas above doesn't count, so disabling an outer canvas turns the inner
            // one into a root. The kind bit is tested before the static_cast, which has no check
            // of its own.
            if ((c->kindBits() & ui_kind::kCanvas) != 0 && static_cast<const Canvas*>(c)->enabled())
                return false;
        }
    }
    return true;
}

void Canvas::OnEnable() {
    CanvasRegistry& r = Registry();
    // The search keeps a canvas from being listed twice, which would lay it out and hit-test it
    // twice.
    if (std::find(r.enabled.begin(), r.enabled.end(), this) == r.enabled.end()) r.enabled.push_back(this);
    r.dirty = true;
    // Re-parenting the canvas can make it a nested one.
    transform().Watch();
    ui_detail::MarkUiChanged();
    if (Renderer::Current()->drawsUi()) UiSystem::Install();
}

void Canvas::OnDisable() {
    CanvasRegistry& r = Registry();
    std::erase(r.enabled, this);
    // Removed from the cached roots right away, not just marked dirty, so no pointer to a canvas
    // that may soon be destroyed stays in the list.
    std::erase(r.roots, this);
    r.dirty = true;
    ui_detail::MarkUiChanged();
}

const std::vector<Canvas*>& Canvas::RootCanvases() {
    CanvasRegistry& r = Registry();
    // Only enabling, disabling and re-parenting change the roots; the last two move the watched
    // transforms' counter.
    if (!r.dirty && r.rootsMadeAt == Transform::watchedChanges()) return r.roots;
    // Rebuilt in place: callers hold a reference to this vector, so a loop over it must not
    // enable, disable or re-parent canvases and then ask for the roots again.
    r.roots.clear();
    for (Canvas* c : r.enabled) {
        if (c->isRootCanvas() && c->gameObject()->activeInHierarchy()) r.roots.push_back(c);
    }
    // A stable insertion sort: a handful of canvases, and std::stable_sort would allocate a buffer
    // every time.
    for (std::size_t i = 1; i < r.roots.size(); ++i) {
        Canvas* c = r.roots[i];
        std::size_t j = i;
        // Strictly greater, so equal orders stay in enabling order: 5, 0, 5 becomes 0, 5, 5 with
        // the two fives unswapped.
        for (; j > 0 && r.roots[j - 1]->sortingOrder_ > c->sortingOrder_; --j) r.roots[j] = r.roots[j - 1];
        r.roots[j] = c;
    }
    r.dirty = false;
    r.rootsMadeAt = Transform::watchedChanges();
    return r.roots;
}

// Runs at least one pass even when the stamp is unchanged, unlike EnsureLayout.
void Canvas::UpdateLayouts() {
    LayoutState& l = Layout();
    if (!l.running) RunLayout(l);
}

std::uint64_t Canvas::layoutPasses() {
    return Layout().passes;
}

namespace ui_detail {

void EnsureLayout() {
    LayoutState& l = Layout();
    if (l.running || UiStamp::Now() == l.laidOut) return;
    RunLayout(l);
}

UiStamp UiStamp::Now() {
    UiStamp s;
    s.uiVersion = UiVersion();
    s.transformChanges = Transform::watchedChanges();
    const Vector2 screen = Canvas::ScreenSize();
    std::uint64_t h = 0xcbf29ce484222325ull;
    // Each step mixes the value into the running hash, so the result depends on order too: two
    // canvases trading places give a different stamp.
    auto add = [&h](std::uint64_t v) { h = (h ^ v) * 0x100000001B3ull; };
    auto addFloat = [&add](float f) {
        std::uint32_t bits;
        std::memcpy(&bits, &f, sizeof bits);
        add(bits);
    };
    addFloat(screen.x);
    addFloat(screen.y);
    for (const Canvas* c : Canvas::RootCanvases()) {
        add(reinterpret_cast<std::uintptr_t>(c));
        // Going through 32 bits keeps a negative order from being sign-extended: -1 adds
        // 0xFFFFFFFF.
        add(static_cast<std::uint64_t>(static_cast<std::uint32_t>(c->sortingOrder())));
        // The scale reads the canvas's reference settings, which are plain fields.
        addFloat(c->scaleFactor());
    }
    s.canvases = h;
    return s;
}

}  // namespace ui_detail

// ---- CanvasGroup ---------------------------------------------------------------------------------

void CanvasGroup::SetAlpha(float alpha) {
    // Clamped before the comparison, so setting 1.5 on a group already at 1 changes nothing and
    // causes no redraw.
    const float a = std::isnan(alpha) ? 0.0f : Mathf::Clamp01(alpha);
    if (a == alpha_) return;
    alpha_ = a;
    ui_detail::MarkUiChanged();
}

// The walk runs to the topmost parent and doesn't stop at a canvas. Two enabled groups of 0.5 on
// the way give 0.25; with no group the result is 1.
float CanvasGroup::AlphaOf(const GameObject& object) {
    float alpha = 1.0f;
    for (const Transform* t = &object.transform(); t != nullptr; t = t->parent()) {
        ui_kind::ForEach<const CanvasGroup>(*t->gameObject(), ui_kind::kCanvasGroup,
                                            [&alpha](const CanvasGroup& g) {
                                                if (g.enabled()) alpha *= g.alpha();
                                            });
    }
    return alpha;
}

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
    bool allowed = true;
    for (const Transform* t = &object.transform(); t != nullptr && allowed; t = t->parent()) {
        ui_kind::ForEach<const CanvasGroup>(*t->gameObject(), ui_kind::kCanvasGroup,
                                            [&allowed](const CanvasGroup& g) {
                                                if (g.enabled() && !g.interactable) allowed = false;
                                            });
    }
    return allowed;
}

}  // namespace engine
