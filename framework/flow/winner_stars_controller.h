#pragma once
// WinnerStarsController: the stars of the win panel, all hidden until the won level's count is shown.
#include <vector>

#include "engine/prelude.h"

namespace vc {

class WinnerStarsController : public GameBehaviour {
public:
    std::vector<Ref<GameObject>> Stars;

    // Shows the first starsCount stars (never hides any).
    void SetStarts(int starsCount);

protected:
    void Awake() override;
};

}  // namespace vc
