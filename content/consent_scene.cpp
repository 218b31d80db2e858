/*
 * Builds the consent screen: a panel with a message and two buttons, a PrivacyPolicy component,
 * and a separate object that carries the switch to the Splash scene. PrivacyPolicy is given the
 * panel and the switch object, and the two buttons call back into it. Accept also activates the
 * switch object, while the policy button leaves it alone.
 */
#include "content/scene_registry.h"

#include "content/ui_screens.h"
#include "engine/core/game_object.h"
#include "engine/prelude.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "framework/flow/privacy_policy.h"
#include "framework/flow/scene_switch_pellorin.h"

namespace vc {

void BuildConsentScene() {
    EnsureStartupObjects();
    // Built inactive and woken at the end, so every component sees its settings when it wakes.
    GameObject* root = GameObject::Create("Consent");
    root->SetActive(false);

    Canvas* canvas = ui_screens::CreateScreen(root);
    GameObject* panel =
        UiFactory::CreatePanel("ppPanel", canvas->gameObject(), {0.5f, 0.5f}, {}, {1200.0f, 640.0f})->gameObject();
    ui_screens::CreateTitle(panel, "Your privacy", 90.0f);
    Text* message = UiFactory::CreateText(
        "Message", panel,
        "We respect your privacy. Please read and accept the privacy policy to play.", {0.5f, 0.5f},
        {0.0f, 40.0f}, {1000.0f, 220.0f});
    message->SetColor(UiStyle::mutedText);
    auto* accept = UiFactory::CreateButton("AcceptButton", panel, "Accept", {0.5f, 0.0f}, {220.0f, 70.0f},
                                           {380.0f, 110.0f}, UiStyle::positive);
    auto* policy = UiFactory::CreateButton("PolicyButton", panel, "Privacy Policy", {0.5f, 0.0f},
                                           {-220.0f, 70.0f}, {380.0f, 110.0f}, UiStyle::panelLight);

    GameObject* switchScene = GameObject::Create("switchScene", root);
    // Made inactive in its own right, so waking the root at the end does not start the switch. It
    // stays asleep until this object itself is activated, which the Accept handler does.
    switchScene->SetActive(false);
    auto* sceneSwitch = switchScene->AddComponent<SceneSwitch_Pellorin>();
    sceneSwitch->TimeDelay = 0;
    sceneSwitch->SceneName = "Splash";

    auto* privacy = GameObject::Create("PrivacyPolicy", root)->AddComponent<PrivacyPolicy>();
    privacy->ppPanel = panel;
    privacy->switchScene = switchScene;

    // Accepting also starts the switch, so the first run moves on once the player agrees.
    accept->onClick.Add([privacy = Ref<PrivacyPolicy>(privacy), next = Ref<GameObject>(switchScene)] {
        // Both references are tested at the moment of the click, so an empty one is skipped.
        // Acceptance comes before the activation, so it is handled before the scene can change.
        if (auto* p = privacy.get()) p->PrivacyPolicyAccepted();
        if (auto* n = next.get()) n->SetActive(true);
    });
    policy->onClick.Add([privacy = Ref<PrivacyPolicy>(privacy)] {
        if (auto* p = privacy.get()) p->PP();
    });

    root->SetActive(true);
}

}  // namespace vc
