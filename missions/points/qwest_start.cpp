#include "missions/points/qwest_start.h"

namespace vc {

void QwestStart::OnEnable() {}

void QwestStart::OnTriggerEnter(Collider* other) {
    (void)other;
}

}  // namespace vc
