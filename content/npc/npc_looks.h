#pragma once
// The looks of the city's people: civilians in everyday colours (shirts, skin tones, hair; some with
// long hair and a high voice), gang members in bright green tops and dark caps, police officers in
// dark blue with a light cap.
#include <span>
#include <string_view>

#include "content/humanoid/humanoid_rig.h"

namespace vc {

enum class NpcKind { Civilian = 0, Gang = 1, Police = 2 };

struct NpcLookSpec {
    std::string_view name;  // the template's name
    NpcKind kind;
    humanoid::HumanoidLook look;
    bool highVoice = false;
    // A civilian who runs from trouble rather than standing up to it.
    bool coward = false;
};

// Civilians first, then the gang, then the police.
std::span<const NpcLookSpec> NpcLooks();

}  // namespace vc
