/*
 * Registers this effect in Instance from Awake until OnDestroy.
 */
#include "weapons/trace_sfx.h"

namespace vc {

void TraceSFX::Awake() {
    GunSFX::Awake();
    Instance.Keep(this);
}

void TraceSFX::OnDestroy() {
    Instance.Forget(this);
}

}  // namespace vc
