#include "camera/modes/modes.h"

namespace vc {

const char* Modes::Name(Type type) {
    switch (type) {
        case Type::ThirdPerson: return "ThirdPerson";
        case Type::ThirdPersonVehicle: return "ThirdPersonVehicle";
        case Type::RTS: return "RTS";
        case Type::RPG: return "RPG";
        case Type::LookAt: return "LookAt";
        case Type::Orbit: return "Orbit";
        case Type::Dead: return "Dead";
        case Type::FPS: return "FPS";
        case Type::Debug: return "Debug";
        case Type::None: return "None";
        case Type::Shop: return "Shop";
        case Type::Fly: return "Fly";
        case Type::ThirdPersonBig: return "ThirdPersonBig";
    }
    return "Unknown";
}

}  // namespace vc
