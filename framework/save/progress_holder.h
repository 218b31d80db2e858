#pragma once
// ProgressHolder: the player's progress as the framework reaches it: where each value is saved, and
// the live values of the run's progress holder (the pause mirrors the money, the save migration
// exchanges old progress). The progress manager registers itself when it wakes and leaves when it
// goes; without one there are no live values.
#include <string>
#include <string_view>

#include "framework/registration_point.h"
#include "framework/save/player_info_type.h"

namespace vc {

class ProgressHolder : public RegistrationPoint<ProgressHolder> {
public:
    static constexpr std::string_view SavedInfoSubstring = "PlayerInfo";
    // The raw preference key of the money mirror.
    static constexpr std::string_view MoneyMirrorKey = "Money";
    // Money of a new player (no mirror stored yet).
    static constexpr int StartMoney = 1000;

    // The profile key of a type: its member name followed by "PlayerInfo".
    static const std::string& InfoKey(PlayerInfoType infoType);

    virtual int GetInfoValue(PlayerInfoType infoType) const = 0;
    virtual void SetInfoValue(PlayerInfoType infoType, int value) = 0;

protected:
    // Never deleted through the interface: the implementing component goes with its object.
    ~ProgressHolder() = default;
};

}  // namespace vc
