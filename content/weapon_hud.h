#pragma once
// The game scene's weapon HUD, under the canvas's "Game/Weapons": the crosshair (white, at the
// centre of the screen) with its home rect, the ammunition counter above the aim area, the icon of
// the weapon in hand with the weapon button beside it, and the choice panel over everything else (a
// dimmed screen with one slot button per slot index 0..6 and a close button), hidden until the
// weapon button opens it. The weapon button carries the ChooseWeaponPanel the two buttons call.
//
// The scene wires the parts it gets back:
// - TargetManager: CrosshairImage = crosshair, CrosshairStart = crosshairStart;
// - the player's WeaponController: AmmoText = ammoText, WeaponImage = weaponIcon (the controller
//   shows and hides the counter and sets the icon's sprite to the weapon's `image`);
// - WeaponManager: chooseWeaponPanel = choosePanel.
// The icons draw the sprites named in weapon_sprites (content/hud_sprite_image.h); a weapon's `image`
// is one of them.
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
