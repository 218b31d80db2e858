/*
 * Holds a fixed table of ten looks, each pairing a name and kind with colours and voice and temper
 * flags, and hands it out as a read-only view. BuildNpc turns one row into a template.
 */
#include "content/npc/npc_looks.h"

#include <array>

namespace vc {

namespace {

using humanoid::HumanoidLook;

constexpr Color kShoes{0.10f, 0.10f, 0.11f, 1.0f};
constexpr Color kLightSkin{0.92f, 0.76f, 0.64f, 1.0f};
constexpr Color kTanSkin{0.80f, 0.60f, 0.44f, 1.0f};
constexpr Color kBrownSkin{0.58f, 0.40f, 0.28f, 1.0f};
constexpr Color kDarkSkin{0.36f, 0.24f, 0.17f, 1.0f};

// The four colours are told apart by position only: skin, hair, top, bottom. Shoes are the same
// for everyone.
constexpr HumanoidLook Look(Color skin, Color hair, Color top, Color bottom, bool longHair = false,
                            bool cap = false) {
    return HumanoidLook{skin, hair, top, bottom, kShoes, longHair, cap};
}

// A 'true' inside Look means long hair, while the flags after it are the high voice and then the
// coward flag; CivilianOrangeShirt's "false, true" is thus a low-voiced coward. Keep the array
// size equal to the number of rows, as a larger size would add entries with empty names.
const std::array<NpcLookSpec, 10> kLooks = {{
    {"CivilianWhiteShirt", NpcKind::Civilian,
     Look(kLightSkin, {0.30f, 0.18f, 0.10f, 1}, {0.92f, 0.92f, 0.90f, 1}, {0.20f, 0.28f, 0.50f, 1})},
    {"CivilianYellowTop", NpcKind::Civilian,
     Look(kBrownSkin, {0.08f, 0.06f, 0.05f, 1}, {0.95f, 0.80f, 0.20f, 1}, {0.12f, 0.12f, 0.14f, 1}, true),
     true},
    {"CivilianSkyShirt", NpcKind::Civilian,
     Look(kTanSkin, {0.85f, 0.72f, 0.40f, 1}, {0.55f, 0.75f, 0.95f, 1}, {0.70f, 0.62f, 0.45f, 1})},
    {"CivilianPinkTop", NpcKind::Civilian,
     Look(kLightSkin, {0.50f, 0.22f, 0.12f, 1}, {0.95f, 0.55f, 0.70f, 1}, {0.90f, 0.90f, 0.92f, 1}, true),
     true},
    {"CivilianGreyHoodie", NpcKind::Civilian,
     Look(kDarkSkin, {0.05f, 0.05f, 0.05f, 1}, {0.50f, 0.50f, 0.53f, 1}, {0.10f, 0.10f, 0.12f, 1})},
    {"CivilianOrangeShirt", NpcKind::Civilian,
     Look(kTanSkin, {0.62f, 0.62f, 0.62f, 1}, {0.95f, 0.50f, 0.15f, 1}, {0.38f, 0.26f, 0.16f, 1}), false, true},
    {"CivilianPurpleDress", NpcKind::Civilian,
     Look(kDarkSkin, {0.10f, 0.07f, 0.06f, 1}, {0.50f, 0.25f, 0.65f, 1}, {0.50f, 0.25f, 0.65f, 1}, true),
     true},
    {"GangGreen", NpcKind::Gang,
     Look(kBrownSkin, {0.08f, 0.08f, 0.09f, 1}, {0.25f, 0.90f, 0.20f, 1}, {0.10f, 0.10f, 0.11f, 1}, false,
          true)},
    {"GangGreenLight", NpcKind::Gang,
     Look(kLightSkin, {0.08f, 0.08f, 0.09f, 1}, {0.35f, 0.95f, 0.30f, 1}, {0.16f, 0.16f, 0.18f, 1}, false,
          true)},
    {"PoliceOfficer", NpcKind::Police,
     Look(kTanSkin, {0.85f, 0.88f, 0.95f, 1}, {0.08f, 0.12f, 0.35f, 1}, {0.06f, 0.08f, 0.22f, 1}, false,
          true)},
}};

}  // namespace

// The view refers to static storage, so callers may keep it.
std::span<const NpcLookSpec> NpcLooks() {
    return kLooks;
}

}  // namespace vc
