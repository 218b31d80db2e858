#pragma once
// QwestTimerManager: the countdown of a time quest. It shows the time left as "mm:ss" while it runs,
// asks for the time help at every physics step below 5 s, and fails the quest at the first physics
// step that begins at or below 0. The text changes only when the shown minute or second does.
#include <string_view>

#include "engine/prelude.h"
#include "framework/scene_instance.h"

namespace engine {
class Text;
}  // namespace engine

namespace vc {

class Qwest;

// What Instance() throws without a countdown in the scene.
class QwestTimerManagerNotFound : public NotInitializedError {
public:
    static constexpr std::string_view kMessage = "Qwest Timer Manager not found!";
    QwestTimerManagerNotFound() : NotInitializedError("QwestTimerManager") {}
    const char* what() const noexcept override { return kMessage.data(); }
};

class QwestTimerManager : public GameBehaviour {
public:
    // Below this many seconds left the time help is offered at every step.
    static constexpr float HelpOfferTime = 5.0f;

    // The countdown's text; its object shows only while a countdown runs.
    Ref<Text> TimerText;
    bool countdown = false;
    // Seconds left, and the start value.
    float currentTimerValue = 0.0f, maxTimerValue = 0.0f;
    vc::Qwest* currentQwest = nullptr;
    // The minute and second the text shows.
    float displayedMin = 0.0f, displayedSec = 0.0f;

    // The registered countdown; throws QwestTimerManagerNotFound ("Qwest Timer Manager not found!")
    // when none is.
    static QwestTimerManager* Instance();
    static QwestTimerManager* InstanceOrNull();

    // Starts (or restarts) the countdown of `quest` from `seconds`.
    void StartCountdown(float seconds, vc::Qwest* quest);
    // Stops it: empty hidden text, no quest, all values 0.
    void EndCountdown();
    void AddAdditionalTime(float seconds);
    // Adds that share of the start value and logs the seconds added, truncated.
    void AddAdditionalTimeOfProcentMaxTime(float share);
    // Ends the countdown when it belongs to `quest`.
    void QwestCanceled(vc::Qwest* quest);

protected:
    void Awake() override;
    void OnDestroy() override;
    void FixedUpdate() override;

private:
    // Writes "mm:ss" of `value` (below 0 reads as 0) when its minute or second changed.
    void UpdateText(float value);
    void SetTimerTextShown(bool shown) const;

    static inline SceneInstance<QwestTimerManager> instance_;
};

}  // namespace vc
