/*
 * Remembers whether the quest arrow is active and mirrors that onto its optional object, touching
 * it only on a difference.
 */
#include "shop_ui/ui_mark_manager.h"

namespace vc {

void UIMarkManager::SetStaticMarkActive(bool active) {
    staticMarkActive_ = active;
    if (GameObject* mark = StaticMark.get(); mark != nullptr && mark->activeSelf() != active)
        mark->SetActive(active);
}

void UIMarkManager::Awake() {
    instance_.KeepFirst(this);
}

void UIMarkManager::OnDestroy() {
    instance_.Forget(this);
}

}  // namespace vc
