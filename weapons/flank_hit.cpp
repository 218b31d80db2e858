#include "weapons/flank_hit.h"

namespace vc {

// Later ones keep the first.
void FlankHit::Awake() {
    instance_.KeepFirst(this);
}

void FlankHit::OnDestroy() {
    instance_.Forget(this);
}

}  // namespace vc
