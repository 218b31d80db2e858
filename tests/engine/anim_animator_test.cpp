// The animator: parameters by name and hash, transitions on conditions, triggers used up, state
// enter and exit hooks, reset on disable, and the panel animator driving its tween.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animation_curve.h"
#include "engine/anim/animator.h"
#include "engine/anim/panel_animator.h"
#include "engine/core/instantiate.h"
#include "engine/core/log.h"
#include "engine/prelude.h"
#include "engine/ui/panel_tween.h"
#include "support/headless_world.h"

namespace engine {
namespace {

// Notes every enter and exit, as a sound-on-enter hook would hear them.
class Journal : public StateMachineBehaviourOf<Journal> {
public:
    // The hooks share one vector through the shared pointer, so entries from different states land
    // in the order in which the hooks ran.
    explicit Journal(std::string label, std::shared_ptr<std::vector<std::string>> out)
        : label_(std::move(label)), out_(std::move(out)) {}
    void OnStateEnter(Animator&, const AnimatorStateInfo&, int) override { out_->push_back("enter " + label_); }
    void OnStateExit(Animator&, const AnimatorStateInfo&, int) override { out_->push_back("exit " + label_); }
    int updates = 0;
    void OnStateUpdate(Animator&, const AnimatorStateInfo&, int) override { ++updates; }

private:
    std::string label_;
    std::shared_ptr<std::vector<std::string>> out_;
};

// Builds one controller for the tests: Idle and Run switch on Speed, Attack leads to Hit from any
// state, and Hit falls back to Idle. Nothing has stepped when a test body begins, so a test that
// needs a current state calls Step() first.
class AnimatorTest : public HeadlessWorld {
protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        journal = std::make_shared<std::vector<std::string>>();
        auto c = std::make_shared<AnimatorController>("Test");
        c->AddParameter("Open", AnimatorControllerParameterType::Bool);
        c->AddParameter("Speed", AnimatorControllerParameterType::Float);
        c->AddParameter("Kind", AnimatorControllerParameterType::Int);
        c->AddParameter("Attack", AnimatorControllerParameterType::Trigger);
        const int idle = c->AddState("Idle");
        const int run = c->AddState("Run");
        // The length of 0.5 s matters because the way out of Hit waits for its play to end.
        const int hit = c->AddState("Hit", 0.5f);
        c->AddBehaviour<Journal>(idle, "Idle", journal);
        c->AddBehaviour<Journal>(run, "Run", journal);
        c->AddBehaviour<Journal>(hit, "Hit", journal);
        c->AddTransition(idle, run, {{AnimatorConditionMode::Greater, "Speed", 0.5f}});
        c->AddTransition(run, idle, {{AnimatorConditionMode::Less, "Speed", 0.5f}});
        // No source state is given, so Attack reaches Hit from Run without a transition of its own
        // between the two.
        c->AddAnyStateTransition(hit, {{AnimatorConditionMode::If, "Attack", 0}});
        c->AddTransition(hit, idle).hasExitTime = true;
        controller = c;
        object = GameObject::Create("Body");
        animator = object->AddComponent<Animator>();
        animator->SetController(controller);
    }
    std::shared_ptr<std::vector<std::string>> journal;
    std::shared_ptr<const AnimatorController> controller;
    GameObject* object = nullptr;
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, ParametersByNameAndHashAndUnknownNames) {
    animator->SetBool("Open", true);
    EXPECT_TRUE(animator->GetBool(Animator::StringToHash("Open")));
    animator->SetFloat(Animator::StringToHash("Speed"), 2.5f);
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 2.5f);
    animator->SetInteger("Kind", 4);
    EXPECT_EQ(animator->GetInteger("Kind"), 4);
    LogCapture log;
    animator->SetBool("Missing", true);
    animator->SetFloat("Open", 1.0f);  // a bool set as a float is refused
    // Counted before GetBool("Missing") is called below, so only the failed set is in the count.
    EXPECT_EQ(log.Count("Missing"), 1);
    EXPECT_TRUE(animator->GetBool("Open"));
    EXPECT_FALSE(animator->GetBool("Missing"));
}

TEST_F(AnimatorTest, TransitionsRunHooksInOrderAndTriggersAreUsedUp) {
    Step();
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Idle"));
    animator->SetFloat("Speed", 1.0f);
    Step();
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Run"));
    animator->SetTrigger("Attack");
    Step();
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Hit"));
    // The transition has used the trigger up; left set, it would open the any-state transition to
    // Hit again.
    EXPECT_FALSE(animator->GetBool("Attack"));
    StepSeconds(0.6f);  // past the hit's length: back to idle, and no re-entry of the hit
    // Speed is still 1, so Idle may already have given way to Run within the 0.6 s, and either
    // state is accepted.
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Idle") ||
                animator->GetCurrentAnimatorStateInfo().IsName("Run"));
    const std::vector<std::string> expected{"enter Idle", "exit Idle", "enter Run", "exit Run", "enter Hit", "exit Hit"};
    // Stops the test if the journal is short, because begin() + 6 below would then run past its
    // end. More than six entries are fine, as Run may have been entered again.
    ASSERT_GE(journal->size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(journal->begin(), journal->begin() + 6), expected);
}

TEST_F(AnimatorTest, DisablingResetsStateAndParametersUnlessKept) {
    animator->SetFloat("Speed", 1.0f);
    // Two steps give the animator time to leave Idle with Speed at 1, so finding Idle after the
    // re-enable shows a reset.
    Step(2);
    animator->SetEnabled(false);
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 0.0f);
    EXPECT_FALSE(animator->isInitialized());
    animator->SetEnabled(true);
    Step();
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Idle"));

    animator->keepAnimatorStateOnDisable = true;
    animator->SetFloat("Speed", 1.0f);
    Step();
    // The whole object is switched off and on here, not just the component, and no step runs
    // before Speed is read.
    object->SetActive(false);
    object->SetActive(true);
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 1.0f);
}

TEST_F(AnimatorTest, ClonesPlayWithTheirOwnHooks) {
    Step();
    GameObject* copy = Instantiate(object);
    auto* other = copy->GetComponent<Animator>();
    ASSERT_NE(other, nullptr);
    other->SetFloat("Speed", 1.0f);
    Step();
    EXPECT_TRUE(other->GetCurrentAnimatorStateInfo().IsName("Run"));
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Idle"));
    // Compares addresses: the copy must hold its own hook objects, not point at those of the
    // original.
    EXPECT_NE(other->GetBehaviour<Journal>(), animator->GetBehaviour<Journal>());
}

TEST_F(AnimatorTest, PanelOpenFlagPlaysTheTween) {
    GameObject* panel = GameObject::Create("Panel");
    Animator* a = PanelAnimator::AddTo(*panel);
    auto* tween = panel->GetComponent<PanelTween>();
    ASSERT_NE(tween, nullptr);
    a->SetBool("Open", true);
    Step();
    EXPECT_TRUE(tween->isOpen());
    a->SetBool("Open", false);
    Step();
    EXPECT_FALSE(tween->isOpen());
}

TEST(AnimationCurveTest, ReadsBetweenAndBeyondItsKeys) {
    const AnimationCurve linear = AnimationCurve::Linear(0, 0, 1, 1);
    struct Case {
        float t, v;
    };
    // The times -1 and 3 lie outside the keys and read the nearest end value, 0 and 1, instead of
    // following the slope further.
    for (const Case c : {Case{-1, 0}, Case{0, 0}, Case{0.25f, 0.25f}, Case{1, 1}, Case{3, 1}}) {
        EXPECT_FLOAT_EQ(linear.Evaluate(c.t), c.v) << c.t;
    }
    AnimationCurve bent;
    bent.AddKey(1, 1);
    bent.AddKey(0, 0);
    bent.AddKey(0.5f, 0.1f);
    // The keys went in out of order and must be read by time. 0.75 is half way from (0.5, 0.1) to
    // (1, 1), which gives 0.1 + 0.5 * 0.9 = 0.55.
    EXPECT_FLOAT_EQ(bent.Evaluate(0.75f), 0.55f);
    EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(0.5f), 0.0f);
}

}  // namespace
}  // namespace engine
