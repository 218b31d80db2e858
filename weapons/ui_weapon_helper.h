#pragma once
// UIWeaponHelper: one slot button of the weapon choice panel. It shows the slot's weapon, the empty
// or the locked icon; a locked slot offers its purchase, any other chooses the slot.
#include <string>

#include "engine/prelude.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

namespace vc {

struct WeaponSlot;

class UIWeaponHelper : public GameBehaviour {
public:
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

private:
    // The related slot of the player's default controller, or null.
    WeaponSlot* RelatedSlot() const;
    bool SlotLocked(const WeaponSlot& slot) const;

    int clickHandler_ = 0;
};

}  // namespace vc
