#pragma once
// PrivacyPolicy: the consent scene. Until the player accepts, the consent panel stays up; once the
// answer is stored, the scene's timed switch moves on at every start.
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/game_behaviour.h"
#include "engine/core/ref.h"

namespace vc {

class PrivacyPolicy : public engine::GameBehaviour {
public:
    // The raw preference holding the answer; any text but "No" counts as accepted.
    static constexpr const char* kAcceptedKey = "PPAccepted";
    // The page shown by PP(); a build setting.
    static constexpr const char* kDefaultPolicyUrl = "https://example.com/privacy";

    engine::Ref<engine::GameObject> ppPanel;
    // Inactive in the scene; activating it starts its SceneSwitch_Pellorin.
    engine::Ref<engine::GameObject> switchScene;
    std::string PolicyUrl = kDefaultPolicyUrl;

    PrivacyPolicy();

    void Awake() override;
    // The accept action: hides the panel and stores the answer.
    void PrivacyPolicyAccepted();
    // Opens the privacy policy page in the system browser.
    void PP();
};

}  // namespace vc
