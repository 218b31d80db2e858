#pragma once
// Image: a UI picture (a named sprite) with a fill amount for bars and round timers.
#include <string>
#include <string_view>

#include "engine/core/mono_behaviour.h"

namespace engine {

class Image : public MonoBehaviour {
public:
    const std::string& sprite() const { return sprite_; }
    void SetSprite(std::string_view sprite) { sprite_.assign(sprite); }

    float fillAmount() const { return fillAmount_; }
    // Clamped to [0, 1]; NaN reads as 0.
    void SetFillAmount(float amount);

private:
    std::string sprite_;
    float fillAmount_ = 1.0f;
};

}  // namespace engine
