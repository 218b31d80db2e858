#pragma once
// InputPreset: the kinds of input preset components the input manager can switch between.
namespace vc {

enum class InputPreset {
    ThirdPerson = 0,
    RTS = 1,
    RPG = 2,
    Orbit = 3,
    FPS = 4,
    Custom = 5,
};

}  // namespace vc
