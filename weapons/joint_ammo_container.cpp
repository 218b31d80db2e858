#include "weapons/joint_ammo_container.h"

namespace vc {

int JointAmmoContainer::ItemId() const {
    return 0;
}

void JointAmmoContainer::SaveAmmo() {}

void JointAmmoContainer::UpdateAmmo() {}

void JointAmmoContainer::Start() {}

}  // namespace vc
