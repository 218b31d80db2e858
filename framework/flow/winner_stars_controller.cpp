/*
 * Awake hides the star objects and SetStarts lights the first starsCount of them, so it has to run
 * after Awake.
 */
#include "framework/flow/winner_stars_controller.h"

#include <algorithm>

namespace vc {

void WinnerStarsController::Awake() {
    for (const Ref<GameObject>& star : Stars) {
        if (GameObject* s = star.get()) s->SetActive(false);
    }
}

void WinnerStarsController::SetStarts(int starsCount) {
    // Capped at the list size: 5 asked for with 3 objects lights 3.
    const int shown = std::min(starsCount, static_cast<int>(Stars.size()));
    for (int i = 0; i < shown; ++i) {
        if (GameObject* s = Stars[static_cast<std::size_t>(i)].get()) s->SetActive(true);
    }
}

}  // namespace vc
