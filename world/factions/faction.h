#pragma once
// Faction and Relations: the side of every hit entity and how one side stands towards another. The
// underlying type is fixed, so lower levels can declare Faction without this header.
#include "framework/enum_member.h"

namespace vc {

enum class Faction : int {
    NoneFaction = 0,
    Player = 1,
    Civilian = 2,
    Gang = 3,
    Police = 4,
    Military = 5,
    Rednecks = 6,
    Mafia = 7,
    Yakuza = 8,
    Transformer = 9,
    BossMafia = 10,
};

enum class Relations : int { Friendly = 0, Neutral = 1, Hostile = 2 };

inline constexpr auto kFactionMembers = MakeEnumNames<Faction>({
    {"NoneFaction", Faction::NoneFaction},
    {"Player", Faction::Player},
    {"Civilian", Faction::Civilian},
    {"Gang", Faction::Gang},
    {"Police", Faction::Police},
    {"Military", Faction::Military},
    {"Rednecks", Faction::Rednecks},
    {"Mafia", Faction::Mafia},
    {"Yakuza", Faction::Yakuza},
    {"Transformer", Faction::Transformer},
    {"BossMafia", Faction::BossMafia},
});

inline constexpr auto kRelationsMembers = MakeEnumNames<Relations>({
    {"Friendly", Relations::Friendly},
    {"Neutral", Relations::Neutral},
    {"Hostile", Relations::Hostile},
});

}  // namespace vc
