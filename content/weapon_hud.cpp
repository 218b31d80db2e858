/*
 * Builds the weapon HUD from UI factory calls and returns references to the parts that other code
 * has to drive. BuildWeaponHud first settles two parents, an overlay for the crosshair and an
 * on-foot one for the counter, icon and weapon button, then runs its helpers in turn, which fill
 * in WeaponHud as they go. Their order matters: the choice panel needs the ChooseWeaponPanel
 * component that sits on the weapon button. The choice panel and the slot question get canvases of
 * their own, sorted one and two steps above the HUD's, and both start out of sight.
 */
#include "content/weapon_hud.h"

#include <string>

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "shop_ui/weapon_dialog_panel.h"
#include "weapons/choose_weapon_panel.h"
#include "weapons/ui_weapon_helper.h"

namespace vc {

namespace {

// Canvas units of the 1920 x 1080 reference, like the controls around them. All of it lies by the
// aim area (220 square, its corner 420 from the right and 300 up): the counter over it, under the
// look pad; the icon and its button below it, left of the run button.
constexpr float kCrosshairSize = 72.0f;
// The aim area ends 300 + 220 = 520 up, so 526 puts the counter 6 units above it.
constexpr Vector2 kAmmoCorner{-420.0f, 526.0f};
constexpr Vector2 kAmmoSize{340.0f, 64.0f};
constexpr Vector2 kIconCorner{-440.0f, 150.0f};
constexpr Vector2 kIconSize{200.0f, 130.0f};
// The icon takes up 440 to 640 units from the right, so 660 leaves a gap of 20 before the button.
// Both end at 150 + 130 = 280, which is 20 below the aim area.
constexpr Vector2 kButtonCorner{-660.0f, 150.0f};
constexpr float kButtonSize = 130.0f;
// Gives slot indexes 0 to 6; the row's layout and the box's width follow from it.
constexpr int kSlotCount = 7;
constexpr Vector2 kSlotSize{220.0f, 260.0f};
constexpr float kSlotGap = 20.0f;
constexpr Color kDim{0.0f, 0.0f, 0.0f, 0.6f};
constexpr Color kTile{0.10f, 0.12f, 0.16f, 0.55f};

// The image fills its parent except for the inset, so its size follows the parent's and needs no
// numbers here.
HudSpriteImage* SpriteImage(std::string_view name, GameObject* parent, std::string_view sprite, float inset) {
    RectTransform* rt = UiFactory::CreateStretched(name, parent, inset);
    auto* image = rt->gameObject()->AddComponent<HudSpriteImage>();
    image->SetSprite(sprite);
    return image;
}

// The start rect has no size and shows nothing: it keeps the centre as a home position, apart from
// the crosshair itself, which can then be moved without losing it.
void Crosshair(GameObject* hud, WeaponHud& parts) {
    parts.crosshairStart = UiFactory::CreateRect("CrosshairStart", hud, {0.5f, 0.5f}, {}, {0.0f, 0.0f});
    RectTransform* rt =
        UiFactory::CreateRect("Crosshair", hud, {0.5f, 0.5f}, {}, {kCrosshairSize, kCrosshairSize});
    auto* image = rt->gameObject()->AddComponent<HudSpriteImage>();
    image->SetSprite(weapon_sprites::kCrosshair);
    parts.crosshair = image;
}

// Starts empty; the number comes from whoever holds ammoText. Overflow lets a long count run past
// the 340 units instead of wrapping.
void AmmoCounter(GameObject* hud, WeaponHud& parts) {
    Text* text = UiFactory::CreateText("AmmoText", hud, "", {1.0f, 0.0f}, kAmmoCorner, kAmmoSize, 56);
    text->fontStyle = FontStyle::Bold;
    text->alignment = TextAnchor::LowerRight;
    text->horizontalOverflow = HorizontalWrapMode::Overflow;
    parts.ammoText = text;
}

void CurrentWeapon(GameObject* hud, WeaponHud& parts) {
    Image* tile = UiFactory::CreatePanel("CurrentWeapon", hud, {1.0f, 0.0f}, kIconCorner, kIconSize, kTile);
    // The tile is for display and opts out of raycasts; the button beside it is what opens the
    // panel.
    tile->raycastTarget = false;
    parts.weaponIcon = SpriteImage("WeaponIcon", tile->gameObject(), weapon_sprites::kFists, 14.0f);
    Button* button = UiFactory::CreateButton("WeaponButton", hud, UiStyle::iconMenu, {1.0f, 0.0f},
                                             kButtonCorner, {kButtonSize, kButtonSize}, UiStyle::panelLight);
    auto* chooser = button->gameObject()->AddComponent<ChooseWeaponPanel>();
    // The handler holds a Ref and tests it on each press, so a press after the component is gone
    // does nothing.
    button->onClick.Add([chooser = Ref<ChooseWeaponPanel>(chooser)] {
        if (ChooseWeaponPanel* c = chooser.get()) c->OpenPanel();
    });
    parts.weaponButton = button->gameObject();
}

// One slot button: the icon its helper sets, and the mark an empty slot shows.
void SlotButton(GameObject* row, int index) {
    // Centres the row on its middle slot: with a step of 220 + 20 = 240, index 0 lands at -720,
    // index 3 at 0 and index 6 at 720.
    const float x = (static_cast<float>(index) - (kSlotCount - 1) * 0.5f) * (kSlotSize.x + kSlotGap);
    Button* button = UiFactory::CreateButton("Slot" + std::to_string(index), row, "", {0.5f, 0.5f}, {x, 0.0f},
                                             kSlotSize, UiStyle::panelLight);
    button->gameObject()->GetComponent<Image>()->cornerRadius = UiStyle::cornerRadius;
    // The button shows an icon, so its text child goes at once. The factory must have named that
    // child "Label", as the lookup's result is used directly.
    Object::DestroyImmediate(button->transform().Find("Label")->gameObject());
    HudSpriteImage* icon = SpriteImage("Icon", button->gameObject(), weapon_sprites::kEmptySlot, 24.0f);
    Text* mark = UiFactory::CreateText("WaterMark", button->gameObject(), "Empty", {0.5f, 0.0f},
                                       {0.0f, 16.0f}, {kSlotSize.x - 20.0f, 50.0f}, 30);
    mark->SetColor(UiStyle::mutedText);
    auto* helper = button->gameObject()->AddComponent<UIWeaponHelper>();
    helper->RelatedSlotIndex = index;
    helper->Button = button;
    // Both icon fields share the one image, so a sprite set through either shows in the same
    // place.
    helper->ButtonIcon = icon;
    helper->WeaponIcon = icon;
    helper->EmptySlotIcon = std::string(weapon_sprites::kEmptySlot);
    helper->WaterMark = mark->gameObject();
}

// On a canvas of its own, sorted over the HUD's: it covers, and takes the presses of, every widget
// there, made before it or after.
void ChoosePanel(GameObject& canvas, ChooseWeaponPanel* chooser, WeaponHud& parts) {
    // The new canvas becomes a sibling of the HUD's, or a root object if that has no parent. Sort
    // order and match mode are taken from the HUD's canvas when it has one, so both scale alike;
    // with a HUD order of 0 this canvas gets 1.
    const Canvas* hudScreen = canvas.GetComponent<Canvas>();
    Transform* parent = canvas.transform().parent();
    Canvas* screen =
        UiFactory::CreateCanvas("ChooseWeaponPanel", parent != nullptr ? parent->gameObject() : nullptr,
                                hudScreen != nullptr ? hudScreen->sortingOrder() + 1 : 1);
    if (hudScreen != nullptr) screen->SetScreenMatchMode(hudScreen->screenMatchMode());
    GameObject* panel = screen->gameObject();
    auto* dim = UiFactory::CreateStretched("Dim", panel)->gameObject()->AddComponent<Image>();
    dim->SetColor(kDim);

    // Seven slots and eight gaps: 7 * 220 + 8 * 20 = 1700. The outer slots end at 720 + 110 = 830
    // from the centre, which leaves one gap of 20 to the box's edge at 850.
    const float width = kSlotCount * kSlotSize.x + (kSlotCount + 1) * kSlotGap;
    GameObject* box =
        UiFactory::CreatePanel("Box", panel, {0.5f, 0.5f}, {}, {width, kSlotSize.y + 220.0f})->gameObject();
    Text* title =
        UiFactory::CreateText("Title", box, "Weapons", {0.5f, 1.0f}, {0.0f, -30.0f}, {800.0f, 80.0f}, 56);
    title->fontStyle = FontStyle::Bold;
    GameObject* row =
        UiFactory::CreateRect("Slots", box, {0.5f, 0.0f}, {0.0f, 40.0f}, {width, kSlotSize.y})->gameObject();
    for (int i = 0; i < kSlotCount; ++i) SlotButton(row, i);
    Button* close = UiFactory::CreateButton("Close", box, UiStyle::iconClose, {1.0f, 1.0f}, {-30.0f, -30.0f},
                                            {90.0f, 90.0f}, UiStyle::panelLight);
    close->onClick.Add([chooser = Ref<ChooseWeaponPanel>(chooser)] {
        if (ChooseWeaponPanel* c = chooser.get()) c->ClosePanel();
    });
    // Hidden last, once its content is built. The chooser isn't given the panel here: it goes out
    // through choosePanel.
    panel->SetActive(false);
    parts.choosePanel = panel;
}

// The "Buy slot?" question a locked slot button asks, over the choice panel. The panel object stays
// active (so the scene finds it); its content shows while a question is open.
void BuySlotDialog(GameObject& canvas) {
    // One step above the choice panel's canvas, so the question covers the slot that asked it.
    const Canvas* hudScreen = canvas.GetComponent<Canvas>();
    Transform* parent = canvas.transform().parent();
    Canvas* screen =
        UiFactory::CreateCanvas("WeaponDialogPanel", parent != nullptr ? parent->gameObject() : nullptr,
                                hudScreen != nullptr ? hudScreen->sortingOrder() + 2 : 2);
    if (hudScreen != nullptr) screen->SetScreenMatchMode(hudScreen->screenMatchMode());
    auto* dialog = screen->gameObject()->AddComponent<WeaponDialogPanel>();
    GameObject* content = UiFactory::CreateStretched("Content", screen->gameObject())->gameObject();
    content->AddComponent<Image>()->SetColor(kDim);
    GameObject* box =
        UiFactory::CreatePanel("Box", content, {0.5f, 0.5f}, {}, {760.0f, 340.0f})->gameObject();
    Text* question = UiFactory::CreateText("Question", box, WeaponDialogPanel::BuySlotQuestion, {0.5f, 1.0f},
                                           {0.0f, -50.0f}, {700.0f, 90.0f}, 56);
    question->fontStyle = FontStyle::Bold;
    // The dialog gets the content object, not its own, as the part to show and hide.
    dialog->Content = content;
    dialog->QuestionText = question;
    dialog->YesButton =
        UiFactory::CreateButton("Yes", box, "Yes", {0.5f, 0.0f}, {-180.0f, 50.0f}, {300.0f, 104.0f});
    dialog->NoButton = UiFactory::CreateButton("No", box, "No", {0.5f, 0.0f}, {180.0f, 50.0f},
                                               {300.0f, 104.0f}, UiStyle::panelLight);
    content->SetActive(false);
}

}  // namespace

// Needs "Game", "Game/Controls" and "Game/Controls/Character" built beforehand to place its parts
// there. Each has a fallback: without "Game" the canvas itself is the holder, without the controls
// the new object stays where it was added.
WeaponHud BuildWeaponHud(GameObject& canvas) {
    WeaponHud parts;
    Transform* game = canvas.transform().Find("Game");
    GameObject* holder = game != nullptr ? game->gameObject() : &canvas;
    GameObject* hud = UiFactory::CreateStretched("Weapons", holder)->gameObject();
    // Right over the controls, under the status HUD, so the upgrade panel covers the weapon HUD too.
    if (Transform* controls = holder->transform().Find("Controls")) {
        // With the controls at index 2 this object takes index 3, and what stood there moves up
        // and draws over it.
        hud->transform().SetSiblingIndex(controls->GetSiblingIndex() + 1);
    }
    // The weapon in hand shows with the on-foot controls, never over a vehicle's.
    GameObject* onFoot = hud;
    // Without the character controls the counter, icon and button share the crosshair's parent.
    if (Transform* character = holder->transform().Find("Controls/Character")) {
        onFoot = UiFactory::CreateStretched("Weapons", character->gameObject())->gameObject();
    }
    Crosshair(hud, parts);
    AmmoCounter(onFoot, parts);
    CurrentWeapon(onFoot, parts);
    // Has to follow CurrentWeapon, which sets weaponButton and adds the component read here.
    ChoosePanel(canvas, parts.weaponButton->GetComponent<ChooseWeaponPanel>(), parts);
    BuySlotDialog(canvas);
    return parts;
}

}  // namespace vc
