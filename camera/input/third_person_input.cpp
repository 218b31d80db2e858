/*
 * Reads one frame of named axes and buttons into the records. Rotate is unsmoothed and comes from
 * the right stick or the mouse, Move goes through the pad filter, and the rest are button states.
 * Each write passes through SetInput, which drops it when the record is disabled.
 */
#include "camera/input/third_person_input.h"

#include "engine/input/cursor_locking.h"
#include "framework/controls/controls.h"

namespace vc {

void ThirdPersonInput::UpdateInput(InputArray& inputs) {
    const Vector2 rightStick{Controls::GetAxis(HorizontalRName), Controls::GetAxis(VerticalRName)};
    // Written before the mouse check so that a resting stick still leaves a valid value when the
    // cursor is not locked.
    SetInput(inputs, InputType::Rotate, rightStick);
    // The mouse looks only while the right stick rests and the cursor is held for mouse look.
    if (rightStick.SqrMagnitude() < Mathf::Epsilon && CursorLocking::IsLocked()) {
        // Overwrites the stick's value in the same record, so the two sources are not added
        // together.
        SetInput(inputs, InputType::Rotate, Vector2{Controls::GetAxis(MouseXName), Controls::GetAxis(MouseYName)});
    }
    SetInput(inputs, InputType::Reset, Controls::GetButton(ResetName));

    // Sampled every frame, also while Move is disabled, so the history keeps running.
    padFilter.AddSample(Vector2{Controls::GetAxis(HorizontalName), Controls::GetAxis(VerticalName)});
    // With ten slots and a coefficient of 0.6, nine samples count and their weights total about
    // 2.47, so a stick pushed from rest to 1 reads about 0.40 on the first frame.
    SetInput(inputs, InputType::Move, padFilter.GetValue());

    SetInput(inputs, InputType::Aim, Controls::GetButton(AimName));
    SetInput(inputs, InputType::Fire, Controls::GetButton(FireName));
    SetInput(inputs, InputType::Crouch, Controls::GetButton(CrouchName));
    SetInput(inputs, InputType::Walk, Controls::GetButton(WalkName));
    SetInput(inputs, InputType::Jump, Controls::GetButton(JumpName));
    SetInput(inputs, InputType::Sprint, Controls::GetButton(SprintName));
    SetInput(inputs, InputType::ShootRope, Controls::GetButton(ShootRopeName));
    SetInput(inputs, InputType::Fly, Controls::GetButton(FlyName));
    SetInput(inputs, InputType::Action, Controls::GetButton(ActionName));
    SetInput(inputs, InputType::Laser, Controls::GetButton("Laser"));
    SetInput(inputs, InputType::Flame, Controls::GetButton("Flame"));
    SetInput(inputs, InputType::Webthrow, Controls::GetButton("Webthrow"));
    SetInput(inputs, InputType::Ballonthrow, Controls::GetButton("Ballonthrow"));
    SetInput(inputs, InputType::Bubblethrow, Controls::GetButton("Bubblethrow"));
}

}  // namespace vc
