#pragma once
// The quest HUD: the time quest's countdown at the top centre, the marked quest's status line under
// it, the level-start countdown ("LEVEL STARTS IN : 29") with the banner that shows when it ends and
// hides itself a few seconds later, and the out-of-ammunition panel. BuildQuestHud makes the pieces
// (hidden where their owners show them); the game scene hands them to QwestTimerManager and
// UiManager.
#include "engine/prelude.h"

namespace engine {
class Text;
}

namespace vc {

class GameEventManager;
class Qwest;
class BaseTask;

// Shows the marked quest's GetQwestStatus() ("Get to Work: Go to bro"), empty while no quest is
// marked. The text is rebuilt only when the marked quest or its current task changes.
class QuestStatusLine : public GameBehaviour {
public:
    QuestStatusLine() = default;
    QuestStatusLine(const QuestStatusLine& other)
        : GameBehaviour(other), manager(other.manager), text(other.text) {}
    QuestStatusLine& operator=(const QuestStatusLine&) = delete;

    Ref<GameEventManager> manager;
    Ref<engine::Text> text;

protected:
    void Update() override;

private:
    const Qwest* shownQwest_ = nullptr;
    const BaseTask* shownTask_ = nullptr;
};

struct QuestHud {
    engine::Text* questTimer = nullptr;      // QwestTimerManager.TimerText; its object hidden
    GameObject* levelTimerParent = nullptr;  // UiManager.TimerTextParent
    engine::Text* levelTimer = nullptr;      // UiManager.TimerText
    GameObject* levelStart = nullptr;        // UiManager.LevelStart; hidden, hides itself once shown
    GameObject* outOfAmmo = nullptr;         // UiManager.outOffAmmo
    QuestStatusLine* status = nullptr;       // its manager left for the scene to set
};

// Seconds the level-start banner stays up.
inline constexpr float kLevelStartBannerSeconds = 3.0f;

// Under "QuestHud", stretched over `canvas`.
QuestHud BuildQuestHud(GameObject& canvas);

}  // namespace vc
