#pragma once
// InputGroup: sets of input records switched on and off together (InputManager::EnableInputGroup).
namespace vc {

// CameraMove covers Pan..Aim, Character covers Fire..Bubblethrow.
enum class InputGroup {
    CameraMove = 0,
    Character = 1,
    All = 2,
    None = 3,
};

}  // namespace vc
