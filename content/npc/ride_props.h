#pragma once
// The ride props of riding pedestrians, drawn as simple coloured shapes that read at once: a
// skateboard (a long deck along the heading, the rider standing across it), a hoverboard (a short
// deck across the heading between two wheels), a gyro (the same with a stem and bar) and a small
// bicycle. A prop stands on its origin and faces +z.
#include "engine/prelude.h"

namespace vc {

enum class RidePropKind { SkateBoard, HoverBoard, Gyro, SmallBicycle };

// Where a rider's hands and feet go on the prop; empty where the prop holds nothing for them.
struct RidePropTargets {
    Transform* leftHand = nullptr;
    Transform* rightHand = nullptr;
    Transform* leftFoot = nullptr;
    Transform* rightFoot = nullptr;
    Transform* footRotation = nullptr;
};

// The prop drawn under 'parent' as the child "RideProp", inactive; its hand and foot targets go to
// 'targets' when given.
GameObject* BuildRideProp(GameObject& parent, RidePropKind kind, RidePropTargets* targets = nullptr);

// A loose copy of the prop that falls away when its rider stops riding: a template on the
// "SmallDynamic" layer with a light rigid body and a box around the prop.
GameObject* BuildLoosePropTemplate(RidePropKind kind);

}  // namespace vc
