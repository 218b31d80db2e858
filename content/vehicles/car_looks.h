#pragma once
// What a car looks like, drawn from boxes and cylinders: the painted body with its cabin, bumpers
// and lamps, the door panels, the taillights and the wheels. The car, its detailed part and its
// wreck draw with these.
#include <memory>
#include <vector>

#include "content/vehicles/car_models.h"
#include "engine/prelude.h"

namespace engine {
class Material;
class MeshRenderer;
}  // namespace engine

namespace vc {

// The "#colored" coats of a model, one material each; the first is what the template wears.
std::vector<std::shared_ptr<Material>> CarPaints(const CarModelSpec& spec);

// The body, cabin, windows, bumpers, headlights and unlit taillights under 'parent'; returns the
// painted renderers. 'paint' null draws the body burnt out (the wreck).
std::vector<MeshRenderer*> DrawCarBody(GameObject& parent, const CarModelSpec& spec,
                                       const std::shared_ptr<Material>& paint);

inline constexpr const char* kLeftDoorName = "LeftDoor";
inline constexpr const char* kRightDoorName = "RightDoor";

// A door's window panel on the given side (-1 left, +1 right), hinged at its front edge: the object
// returned is the hinge ("LeftDoor" or "RightDoor"), the panel hangs behind it.
GameObject* DrawCarDoor(GameObject& parent, const CarModelSpec& spec, float side);

// The brake lights, glowing, a little behind the unlit ones so they cover them when shown.
std::vector<GameObject*> DrawTaillights(GameObject& parent, const CarModelSpec& spec);

// A tyre with its hub, its axle along x, centred on 'parent'.
GameObject* DrawWheel(GameObject& parent, const CarModelSpec& spec, bool burnt = false);

// Where the wheels stand, front left, front right, rear left, rear right, at their centres at rest.
std::vector<Vector3> WheelCentres(const CarModelSpec& spec);

}  // namespace vc
