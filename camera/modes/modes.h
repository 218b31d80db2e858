#pragma once
// Modes: the kinds of camera mode. The values are stored in scene settings (vehicles, characters), so
// they never change; kinds no mode component implements keep their place.
#include <cstdint>

namespace vc {

struct Modes {
    enum class Type : std::int32_t {
        ThirdPerson = 0,
        ThirdPersonVehicle = 1,
        RTS = 2,
        RPG = 3,
        LookAt = 4,
        Orbit = 5,
        Dead = 6,
        FPS = 7,
        Debug = 8,
        None = 9,
        Shop = 10,
        Fly = 11,
        ThirdPersonBig = 12
    };
    // The member's name ("ThirdPerson", ..., "ThirdPersonBig"); "Unknown" outside the list.
    static const char* Name(Type type);
};

}  // namespace vc
