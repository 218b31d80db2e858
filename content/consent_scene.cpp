#include "content/scene_registry.h"

#include "engine/core/game_object.h"
#include "engine/prelude.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "framework/privacy_policy.h"
#include "framework/scene_switch_pellorin.h"

namespace vc {

void BuildConsentScene() {
    EnsureStartupObjects();
    // Built inactive and woken at the end, so every component sees its settings when it wakes.
    GameObject* root = GameObject::Create("Consent");
    root->SetActive(false);

    GameObject* canvas = GameObject::Create("Canvas", root);
    GameObject* panel = GameObject::Create("ppPanel", canvas);
    GameObject::Create("Message", panel)
        ->AddComponent<Text>("We respect your privacy. Please read and accept the privacy policy to play.");
    auto* accept = GameObject::Create("AcceptButton", panel)->AddComponent<Button>();
    GameObject::Create("Label", accept->gameObject())->AddComponent<Text>("Accept");
    auto* policy = GameObject::Create("PolicyButton", panel)->AddComponent<Button>();
    GameObject::Create("Label", policy->gameObject())->AddComponent<Text>("Privacy Policy");

    GameObject* switchScene = GameObject::Create("switchScene", root);
    switchScene->SetActive(false);
    auto* sceneSwitch = switchScene->AddComponent<SceneSwitch_Pellorin>();
    sceneSwitch->TimeDelay = 1;
    sceneSwitch->SceneName = "Splash";

    auto* privacy = GameObject::Create("PrivacyPolicy", root)->AddComponent<PrivacyPolicy>();
    privacy->ppPanel = panel;
    privacy->switchScene = switchScene;

    // Accepting also starts the switch, so the first run moves on once the player agrees.
    accept->onClick.Add([privacy = Ref<PrivacyPolicy>(privacy), next = Ref<GameObject>(switchScene)] {
        if (auto* p = privacy.get()) p->PrivacyPolicyAccepted();
        if (auto* n = next.get()) n->SetActive(true);
    });
    policy->onClick.Add([privacy = Ref<PrivacyPolicy>(privacy)] {
        if (auto* p = privacy.get()) p->PP();
    });

    root->SetActive(true);
}

}  // namespace vc
