#pragma once
// AssistanceOffers: the help the game offers the player when things go badly (stamina gone, a gun out
// of ammunition, a timed quest running out). The help-offer manager of the run registers itself while
// it lives; without one nothing is offered.
#include <functional>

#include "framework/enum_member.h"
#include "framework/registration_point.h"

namespace vc {

// The kinds of help; the values are fixed.
enum class HelpfullAdsType {
    None = 0,
    Heal = 1,
    Time = 2,
    Stamina = 3,
    VehicleRepair = 4,
    Money = 5,
    Ammo = 6,
    FreeMoney = 7,
    FreeGems = 8,
};

inline constexpr auto kHelpfullAdsTypeMembers = MakeEnumNames<HelpfullAdsType>({
    {"None", HelpfullAdsType::None},
    {"Heal", HelpfullAdsType::Heal},
    {"Time", HelpfullAdsType::Time},
    {"Stamina", HelpfullAdsType::Stamina},
    {"VehicleRepair", HelpfullAdsType::VehicleRepair},
    {"Money", HelpfullAdsType::Money},
    {"Ammo", HelpfullAdsType::Ammo},
    {"FreeMoney", HelpfullAdsType::FreeMoney},
    {"FreeGems", HelpfullAdsType::FreeGems},
});

class AssistanceOffers : public RegistrationPoint<AssistanceOffers> {
public:
    // Offers one help; the callback (may be empty) learns whether the help was given.
    virtual void OfferAssistance(HelpfullAdsType type, std::function<void(bool)> callback) = 0;

protected:
    // Never deleted through the interface: the implementing component goes with its object.
    ~AssistanceOffers() = default;
};

}  // namespace vc
