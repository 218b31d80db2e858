#pragma once
// UIWeaponHelper: one slot button of the weapon choice panel. It shows the slot's weapon, the empty
// or the locked icon; a locked slot offers its purchase, any other chooses the slot.
#include <string>
#include <string_view>

#include "engine/prelude.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

namespace vc {

struct WeaponSlot;

class UIWeaponHelper : public GameBehaviour {
public:
    // The shop's picture of a slot that must be bought first.
    static constexpr std::string_view LockedSlotIcon = "LockedSlot";

    int RelatedSlotIndex = 0;
    Ref<engine::Button> Button;
    Ref<Image> ButtonIcon;
    Ref<Image> WeaponIcon;
    std::string EmptySlotIcon;
    Ref<GameObject> WaterMark;

    // Shows the related slot's state again.
    void Refresh();
    void OnClick();

protected:
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    // The related slot of the player's default controller, or null.
    WeaponSlot* RelatedSlot() const;

    // The button listening for this helper, and which helper wired it: a copy made by Instantiate
    // carries the original's, so it wires its own button again. Compared only, never followed.
    Ref<engine::Button> wiredButton_;
    const UIWeaponHelper* wiredBy_ = nullptr;
    int clickHandler_ = 0;
};

}  // namespace vc
