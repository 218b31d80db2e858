#include "missions/points/qwest_point.h"

namespace vc {

void QwestPoint::OnEnable() {}

void QwestPoint::OnTriggerEnter(Collider* other) {
    (void)other;
}

}  // namespace vc
