/*
 * Turns a panel's bool into tween calls: a change of the parameter switches the state, and the
 * entered state's hook tells the PanelTween on the same object which way to go. AddTo sets up both
 * components, and the controller behind them holds no per-panel data.
 */
#include "engine/anim/panel_animator.h"

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/ui/panel_tween.h"

namespace engine {

namespace {

class PanelTweenState : public StateMachineBehaviourOf<PanelTweenState> {
public:
    explicit PanelTweenState(bool open) : open_(open) {}
    void OnStateEnter(Animator& animator, const AnimatorStateInfo&, int) override {
        // An object without a PanelTween changes state with no visible effect.
        if (auto* tween = animator.GetComponent<PanelTween>()) tween->SetOpen(open_);
    }

private:
    bool open_;
};

std::shared_ptr<const AnimatorController> Build() {
    auto c = std::make_shared<AnimatorController>("Panel");
    c->AddParameter(PanelAnimator::kOpenParameter, AnimatorControllerParameterType::Bool);
    // Added first, so it has index 0, which is the controller's default state.
    const int closed = c->AddState("Closed", 0.2f);
    const int opened = c->AddState("Opened", 0.2f);
    c->AddBehaviour<PanelTweenState>(closed, false);
    c->AddBehaviour<PanelTweenState>(opened, true);
    c->AddTransition(closed, opened, {{AnimatorConditionMode::If, PanelAnimator::kOpenParameter, 0.0f}});
    c->AddTransition(opened, closed, {{AnimatorConditionMode::IfNot, PanelAnimator::kOpenParameter, 0.0f}});
    return c;
}

}  // namespace

std::shared_ptr<const AnimatorController> PanelAnimator::Controller() {
    // Built on the first call and kept for the rest of the program.
    static const std::shared_ptr<const AnimatorController> shared = Build();
    return shared;
}

Animator* PanelAnimator::AddTo(GameObject& panel) {
    // The tween is added before the controller is set, so the enter hooks find it. An Animator
    // already there is reused and its controller replaced.
    if (panel.GetComponent<PanelTween>() == nullptr) panel.AddComponent<PanelTween>();
    Animator* animator = panel.GetComponent<Animator>();
    if (animator == nullptr) animator = panel.AddComponent<Animator>();
    animator->SetController(Controller());
    return animator;
}

}  // namespace engine
