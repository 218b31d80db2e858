#pragma once
// PlayerInfoType: the kinds of player progress value; the member names form the saved keys.
#include <array>
#include <string_view>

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

inline constexpr int kPlayerInfoTypeCount = 10;

// Every member, in value order.
inline constexpr std::array<PlayerInfoType, kPlayerInfoTypeCount> kAllPlayerInfoTypes = {
    PlayerInfoType::Money,           PlayerInfoType::Gems,
    PlayerInfoType::Experience,      PlayerInfoType::LvL,
    PlayerInfoType::VipLvL,          PlayerInfoType::UpgradePoints,
    PlayerInfoType::AllReceivedGems, PlayerInfoType::TotalReceivedMoney,
    PlayerInfoType::TotalSpentMoney, PlayerInfoType::TotalTimeInGame,
};

// The member name ("Money", "LvL", ...); empty for a value outside the enumeration.
constexpr std::string_view PlayerInfoTypeName(PlayerInfoType type) {
    constexpr std::array<std::string_view, kPlayerInfoTypeCount> names = {
        "Money",           "Gems",
        "Experience",      "LvL",
        "VipLvL",          "UpgradePoints",
        "AllReceivedGems", "TotalReceivedMoney",
        "TotalSpentMoney", "TotalTimeInGame",
    };
    const int index = static_cast<int>(type);
    return index >= 0 && index < kPlayerInfoTypeCount ? names[index] : std::string_view{};
}

}  // namespace vc
