#include "engine/ui/panel_tween.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/canvas_group.h"

namespace engine {

void PanelTween::SetOpen(bool open) {
    const float from = tween_.value();
    open_ = open;
    const float to = open ? 1.0f : 0.0f;
    // The remaining share of the way takes the same share of the time.
    const float share = from < to ? to - from : from - to;
    tween_.Start(from, to, duration * share, ease);
    playing_ = true;
    Apply();
}

void PanelTween::Update() {
    if (!playing_) return;
    tween_.Step(Time::unscaledDeltaTime());
    Apply();
}

void PanelTween::Apply() {
    const float t = tween_.value();
    CanvasGroup* group = ui_kind::First<CanvasGroup>(*gameObject(), ui_kind::kCanvasGroup);
    if (group == nullptr) group = gameObject()->AddComponent<CanvasGroup>();
    group->SetAlpha(t);
    // A closing panel stops taking pointers at once; an opening one takes them at once.
    group->blocksRaycasts = open_;
    const float s = closedScale + (1.0f - closedScale) * t;
    transform().SetLocalScale({s, s, 1.0f});
    if (tween_.finished()) playing_ = false;
}

}  // namespace engine
