#pragma once
// PlayerInfoType: the kinds of player progress value; the member names form the saved keys.
#include <array>
#include <string_view>

#include "framework/enum_member.h"

namespace vc {

enum class PlayerInfoType {
    Money = 0,
    Gems = 1,
    Experience = 2,
    LvL = 3,
    VipLvL = 4,
    UpgradePoints = 5,
    AllReceivedGems = 6,
    TotalReceivedMoney = 7,
    TotalSpentMoney = 8,
    TotalTimeInGame = 9,
};

inline constexpr auto kPlayerInfoTypeNames = MakeEnumNames<PlayerInfoType>({
    {"Money", PlayerInfoType::Money},
    {"Gems", PlayerInfoType::Gems},
    {"Experience", PlayerInfoType::Experience},
    {"LvL", PlayerInfoType::LvL},
    {"VipLvL", PlayerInfoType::VipLvL},
    {"UpgradePoints", PlayerInfoType::UpgradePoints},
    {"AllReceivedGems", PlayerInfoType::AllReceivedGems},
    {"TotalReceivedMoney", PlayerInfoType::TotalReceivedMoney},
    {"TotalSpentMoney", PlayerInfoType::TotalSpentMoney},
    {"TotalTimeInGame", PlayerInfoType::TotalTimeInGame},
});

inline constexpr int kPlayerInfoTypeCount = static_cast<int>(kPlayerInfoTypeNames.size());

// Every member, in value order.
inline constexpr std::array<PlayerInfoType, kPlayerInfoTypeCount> kAllPlayerInfoTypes =
    kPlayerInfoTypeNames.Values();

// The member name ("Money", "LvL", ...); empty for a value outside the enumeration.
constexpr std::string_view PlayerInfoTypeName(PlayerInfoType type) {
    return kPlayerInfoTypeNames.Name(type);
}

}  // namespace vc
