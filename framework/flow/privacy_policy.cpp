/*
 * Awake reads the stored answer and, once it is accepted, swaps the consent panel for switchScene;
 * PrivacyPolicyAccepted writes that answer, and PP opens the policy page.
 */
#include "framework/flow/privacy_policy.h"

#include "engine/core/application.h"
#include "engine/prelude.h"
#include "engine/storage/player_prefs.h"

namespace vc {

PrivacyPolicy::PrivacyPolicy() {
    RegisterInvocable("PrivacyPolicyAccepted", &PrivacyPolicy::PrivacyPolicyAccepted);
    RegisterInvocable("PP", &PrivacyPolicy::PP);
}

void PrivacyPolicy::Awake() {
    // A missing key falls back to "No", so a first run returns here and leaves both objects as the
    // scene has them.
    if (PlayerPrefs::GetString(kAcceptedKey, "No") == "No") return;
    if (auto* panel = ppPanel.get()) panel->SetActive(false);
    if (auto* next = switchScene.get()) next->SetActive(true);
}

void PrivacyPolicy::PrivacyPolicyAccepted() {
    if (auto* panel = ppPanel.get()) panel->SetActive(false);
    PlayerPrefs::SetString(kAcceptedKey, "Yes");
    // Committed at once: a run that ends abruptly must not ask for consent again.
    PlayerPrefs::Save();
}

void PrivacyPolicy::PP() {
    Application::OpenURL(PolicyUrl);
}

}  // namespace vc
