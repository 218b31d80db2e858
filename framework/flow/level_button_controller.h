#pragma once
// LevelButtonController: one button of the level select: the level number, the stars earned and,
// for a level not yet unlocked, a button that cannot be pressed.
#include <functional>
#include <vector>

#include "engine/prelude.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "framework/save/levels_profile.h"

namespace vc {

class LevelButtonController : public GameBehaviour {
public:
    using LevelSelected = std::function<void(int)>;

    // The star objects, in order.
    std::vector<Ref<GameObject>> Stars;
    Ref<Text> LevelText;
    Ref<engine::Button> Button;

    LevelButtonController() = default;
    // A copy (a clone of the template) starts without a callback.
    LevelButtonController(const LevelButtonController& other)
        : GameBehaviour(other), Stars(other.Stars), LevelText(other.LevelText), Button(other.Button) {}

    void Init(LevelSelected levelSelected, const LevelInfo& levelInfo, int level);
    // The button's action: reports the level to the callback, when there is one.
    void SelectLevel();

    int level() const { return _level; }
    const LevelInfo& levelInfo() const { return _levelInfo; }

protected:
    void Awake() override;

private:
    LevelSelected _levelSelected;
    int _level = 0;
    LevelInfo _levelInfo;
};

}  // namespace vc
