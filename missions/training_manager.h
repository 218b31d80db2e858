#pragma once
// TrainingManager: the tutorial steps; so far the wipe of the saved completed steps and, until the
// tutorial is played, marking it done as its end will.
#include <string_view>

namespace vc {

class TrainingManager {
public:
    // The names of completed tutorial steps, a saved string array.
    static constexpr std::string_view CompletedTrainingsArray = "CompletedTrainingsArray";
    // Raw preference: 1 once the tutorial is over.
    static constexpr std::string_view TutorialCompleteKey = "TutorialComplete";

    static void ClearCompletedTrainingsInfo();
    // On a first game (profile "SkipTraining" false) stores what the tutorial's end stores: "SkipTraining"
    // true and the raw "TutorialComplete" 1. Returns whether it did; later games are left as they are.
    static bool SkipTrainingOnFirstGame();
};

}  // namespace vc
