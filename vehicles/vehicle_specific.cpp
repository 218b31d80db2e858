/*
 * Picks the player's own pose skeleton over the shared one; with neither set the result is null.
 */
#include "vehicles/vehicle_specific.h"

namespace vc {

Transform* VehicleSpecific::PlayerSkeleton() const {
    if (Transform* own = PlayerOnlySkeleton.get()) return own;
    return Skeleton.get();
}

Transform* VehicleSpecific::PlayerDeadSkeleton() const {
    if (Transform* own = PlayerOnlyDeadSkeleton.get()) return own;
    return SkeletonDead.get();
}

}  // namespace vc
