#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/ui_system.h"

namespace engine {

namespace {

struct CanvasRegistry {
    std::vector<Canvas*> enabled;  // enabling order
    std::vector<Canvas*> roots;    // sorted view, rebuilt on demand
    bool dirty = true;
};

CanvasRegistry& Registry() {
    static CanvasRegistry r;
    return r;
}

void LayoutWalk(GameObject& object, const UiFrame& frame) {
    for (Component* c : object.components()) {
        auto* group = dynamic_cast<LayoutGroup*>(c);
        if (group != nullptr && group->enabled()) group->ArrangeChildren(frame.rect);
    }
    for (Transform* child : object.transform().children()) {
        GameObject& g = *child->gameObject();
        if (!g.activeSelf()) continue;
        LayoutWalk(g, ui_detail::ChildFrame(g, frame));
    }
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
    const Renderer* r = Renderer::Current();
    return {static_cast<float>(r->width()), static_cast<float>(r->height())};
}

float Canvas::scaleFactor() const {
    const Vector2 screen = ScreenSize();
    if (!(screen.x > 0.0f && screen.y > 0.0f && referenceResolution.x > 0.0f &&
          referenceResolution.y > 0.0f)) {
        return 1.0f;
    }
    if (screenMatchMode_ == ScreenMatchMode::Expand) {
        return std::min(screen.x / referenceResolution.x, screen.y / referenceResolution.y);
    }
    const float match = Mathf::Clamp01(std::isnan(matchWidthOrHeight) ? 1.0f : matchWidthOrHeight);
    const float logW = std::log2(screen.x / referenceResolution.x);
    const float logH = std::log2(screen.y / referenceResolution.y);
    return std::exp2(logW + (logH - logW) * match);
}

UiFrame Canvas::rootFrame() const {
    const Vector2 screen = ScreenSize();
    const float s = scaleFactor();
    UiFrame f;
    f.toScreen = UiMatrix::TRS(Vector2::zero(), 0.0f, {s, s});
    f.rect = Rect(0.0f, 0.0f, screen.x / s, screen.y / s);
    return f;
}

bool Canvas::isRootCanvas() const {
    if (gameObject() == nullptr) return true;
    for (const Transform* t = gameObject()->transform().parent(); t != nullptr; t = t->parent()) {
        if (const Canvas* c = t->gameObject()->GetComponent<Canvas>(); c != nullptr && c->enabled())
            return false;
    }
    return true;
}

void Canvas::OnEnable() {
    CanvasRegistry& r = Registry();
    if (std::find(r.enabled.begin(), r.enabled.end(), this) == r.enabled.end()) r.enabled.push_back(this);
    r.dirty = true;
    ui_detail::MarkUiChanged();
    UiSystem::Install();
}

void Canvas::OnDisable() {
    CanvasRegistry& r = Registry();
    std::erase(r.enabled, this);
    std::erase(r.roots, this);
    r.dirty = true;
    ui_detail::MarkUiChanged();
}

const std::vector<Canvas*>& Canvas::RootCanvases() {
    CanvasRegistry& r = Registry();
    // Re-parenting can turn a root into a nested canvas without telling us: check every time, it is a
    // handful of canvases.
    r.roots.clear();
    for (Canvas* c : r.enabled) {
        if (c->isRootCanvas() && c->gameObject()->activeInHierarchy()) r.roots.push_back(c);
    }
    // A stable insertion sort: a handful of canvases, and std::stable_sort would allocate a buffer
    // every time.
    for (std::size_t i = 1; i < r.roots.size(); ++i) {
        Canvas* c = r.roots[i];
        std::size_t j = i;
        for (; j > 0 && r.roots[j - 1]->sortingOrder_ > c->sortingOrder_; --j) r.roots[j] = r.roots[j - 1];
        r.roots[j] = c;
    }
    r.dirty = false;
    return r.roots;
}

void Canvas::UpdateLayouts() {
    for (Canvas* c : RootCanvases()) LayoutWalk(*c->gameObject(), c->rootFrame());
}

// ---- CanvasGroup ---------------------------------------------------------------------------------

void CanvasGroup::SetAlpha(float alpha) {
    const float a = std::isnan(alpha) ? 0.0f : Mathf::Clamp01(alpha);
    if (a == alpha_) return;
    alpha_ = a;
    ui_detail::MarkUiChanged();
}

float CanvasGroup::AlphaOf(const GameObject& object) {
    float alpha = 1.0f;
    for (const Transform* t = &object.transform(); t != nullptr; t = t->parent()) {
        for (const Component* c : t->gameObject()->components()) {
            const auto* g = dynamic_cast<const CanvasGroup*>(c);
            if (g != nullptr && g->enabled()) alpha *= g->alpha();
        }
    }
    return alpha;
}

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
    for (const Transform* t = &object.transform(); t != nullptr; t = t->parent()) {
        for (const Component* c : t->gameObject()->components()) {
            const auto* g = dynamic_cast<const CanvasGroup*>(c);
            if (g != nullptr && g->enabled() && !g->interactable) return false;
        }
    }
    return true;
}

}  // namespace engine
