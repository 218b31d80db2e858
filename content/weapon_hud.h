#pragma once
// The game scene's weapon HUD. Under the canvas's "Game/Weapons", over the controls: the crosshair
// (white, at the centre of the screen) with its home rect. Under the on-foot controls'
// "Game/Controls/Character/Weapons" (hidden with them in vehicles): the ammunition counter above the
// aim area, and below it the icon of the weapon in hand with the weapon button beside it, which
// carries the ChooseWeaponPanel. Beside the canvas, on a canvas of its own sorted over it: the
// choice panel "ChooseWeaponPanel" (a dimmed screen, a box with one UIWeaponHelper slot button per
// slot index 0..6 under "Box/Slots" and a close button), hidden until the weapon button opens it.
//
// The scene wires the parts it gets back:
// - TargetManager: CrosshairImage = crosshair, CrosshairStart = crosshairStart;
// - the player's WeaponController: AmmoText = ammoText, WeaponImage = weaponIcon (the controller
//   shows and hides the counter and sets the icon's sprite to the weapon's `image`);
// - WeaponManager: chooseWeaponPanel = choosePanel.
// The icons draw the sprites named in weapon_sprites (content/hud_sprite_image.h): a weapon's `image`
// is one of them, and a locked slot shows kLockedSlot.
#include "content/hud_sprite_image.h"
#include "engine/prelude.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

namespace vc {

struct WeaponHud {
    Ref<Image> crosshair;
    Ref<RectTransform> crosshairStart;
    Ref<Text> ammoText;
    Ref<Image> weaponIcon;
    Ref<GameObject> weaponButton;
    Ref<GameObject> choosePanel;
};

// Builds the weapon HUD under the canvas (over what is already there) and returns its parts.
WeaponHud BuildWeaponHud(GameObject& canvas);

}  // namespace vc
