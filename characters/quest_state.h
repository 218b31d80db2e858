#pragma once
// QuestState: what the player's side reads of the running quests and tells them. The quest engine
// (missions/) registers itself; without one no task blocks anything and nothing is told.
#include "framework/registration_point.h"

namespace vc {

class QuestState : public RegistrationPoint<QuestState> {
public:
    // A massacre task runs: vehicle interactions are refused meanwhile.
    virtual bool IsMassacreTaskActive() const = 0;
    // The player got in or out: the quest arrow points anew for his state.
    virtual void RefreshQuestArrow() = 0;

    static bool MassacreRunning() {
        const QuestState* quests = Current();
        return quests != nullptr && quests->IsMassacreTaskActive();
    }
    static void RefreshArrow() {
        if (QuestState* quests = Current()) quests->RefreshQuestArrow();
    }

protected:
    QuestState() = default;
    QuestState(const QuestState&) = default;
    ~QuestState() = default;
};

}  // namespace vc
