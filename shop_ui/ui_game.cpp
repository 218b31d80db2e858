#include "shop_ui/ui_game.h"

namespace vc {

UIGame* UIGame::Instance() {
    if (instance_ == nullptr) instance_ = FindObjectOfType<UIGame>();
    return instance_;
}

void UIGame::Awake() {
    if (instance_ == nullptr) instance_ = this;
}

void UIGame::OnDestroy() {
    if (instance_ == this) instance_ = nullptr;
}

}  // namespace vc
