/*
 * Turns a camera mode kind into its printable name through a table built at compile time, with a
 * fallback text for values it does not hold.
 */
#include "camera/modes/modes.h"

#include "framework/enum_member.h"

namespace vc {
namespace {

// A kind added to the enum needs a row here, or it reads as Unknown.
constexpr auto kModeNames = MakeEnumNames<Modes::Type>({
    {"ThirdPerson", Modes::Type::ThirdPerson},
    {"ThirdPersonVehicle", Modes::Type::ThirdPersonVehicle},
    {"RTS", Modes::Type::RTS},
    {"RPG", Modes::Type::RPG},
    {"LookAt", Modes::Type::LookAt},
    {"Orbit", Modes::Type::Orbit},
    {"Dead", Modes::Type::Dead},
    {"FPS", Modes::Type::FPS},
    {"Debug", Modes::Type::Debug},
    {"None", Modes::Type::None},
    {"Shop", Modes::Type::Shop},
    {"Fly", Modes::Type::Fly},
    {"ThirdPersonBig", Modes::Type::ThirdPersonBig},
});

}  // namespace

const char* Modes::Name(Type type) {
    return kModeNames.NameText(type, "Unknown");
}

}  // namespace vc
