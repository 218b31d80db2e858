#pragma once
// What every game header includes: the object model (objects, components, behaviours, transforms,
// handles and events) and math, with the engine's names visible in vc. The rest of the engine (time,
// the log, scenes, physics, rendering, UI, input, storage, ...) is included where it is used.
#include "engine/core/event.h"
#include "engine/core/game_behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/bounds.h"
#include "engine/math/color.h"
#include "engine/math/mathf.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/plane.h"
#include "engine/math/quaternion.h"
#include "engine/math/ray.h"
#include "engine/math/rect.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/math/vector4.h"

namespace vc {
using namespace engine;
}  // namespace vc
