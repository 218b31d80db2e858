#pragma once
// WeaponDialogPanel: the shop's confirm panel for a locked weapon slot: "Buy slot?" with Yes and No.
// Yes is offered only when the slot's unlock item can be bought and the player has the gems; it
// buys the item and then runs the caller's action.
#include <functional>

#include "engine/prelude.h"
#include "framework/scene_instance.h"
#include "weapons/weapon_set.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace vc {

class GameItem;

class WeaponDialogPanel : public GameBehaviour {
public:
    static constexpr std::string_view BuySlotQuestion = "Buy slot?";

    // The object shown while the question is open, the question line and the two answers.
    Ref<GameObject> Content;
    Ref<Text> QuestionText;
    Ref<Button> YesButton;
    Ref<Button> NoButton;

    // The scene's panel (inactive ones too); null when there is none.
    static WeaponDialogPanel* Instance();

    // Asks whether to buy the slot's unlock item; without a panel in the scene it is logged and
    // nothing is bought.
    static void BuyWeaponSlot(WeaponSlot& slot, std::function<void()> additionalAction);

    // Opens the question for the item; Yes is interactable only when it can be bought and afforded.
    void Open(GameItem* item, std::function<void()> additionalAction);
    bool IsOpen() const;
    // The answers (also what the buttons call).
    void Yes();
    void No();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Close();

    static inline SceneInstance<WeaponDialogPanel> instance_;
    Ref<GameItem> item_;
    std::function<void()> action_;
    bool wired_ = false;
    bool timeWasFrozen_ = false;
};

}  // namespace vc
