#pragma once
// UiManager: the level-start countdown that follows every resolved quest ("LEVEL STARTS IN : " and
// the whole seconds left, in scaled game time, so a pause stops it); at its end the queued follow-up
// quests are placed and the LevelStart banner shows (the banner hides itself). It also holds the
// out-of-ammunition panel.
#include <string_view>

#include "engine/prelude.h"
#include "framework/scene_instance.h"

namespace engine {
class Text;
}  // namespace engine

namespace vc {

class UiManager : public GameBehaviour {
public:
    static constexpr std::string_view kTimerPrefix = "LEVEL STARTS IN : ";

    Ref<GameObject> outOffAmmo;
    Ref<Text> TimerText;
    Ref<GameObject> LevelStart, TimerTextParent;
    // Seconds of the countdown.
    float LevelTimeRelax = 30.0f;
    bool Start_Timer = false;
    // Seconds left.
    float timer = 0.0f;

    // The registered manager; null when there is none.
    static UiManager* instance();

    // true: the countdown (re)starts from LevelTimeRelax and its text shows; false: the text hides.
    void RestandStartTimer(bool start);
    void GettingOutoFAmmo(bool on);
    // The countdown's end: the follow-up quests are placed, the text hides, LevelStart shows.
    void TimerComplete();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Update() override;

private:
    // The whole seconds the text shows; -1 before the first text of a countdown.
    int shownSeconds_ = -1;

    static inline SceneInstance<UiManager> instance_;
};

}  // namespace vc
