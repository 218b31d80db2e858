#pragma once
// TrainingManager: the tutorial steps; here only the wipe of the saved completed steps.
#include <string_view>

namespace vc {

class TrainingManager {
public:
    // The names of completed tutorial steps, a saved string array.
    static constexpr std::string_view CompletedTrainingsArray = "CompletedTrainingsArray";

    static void ClearCompletedTrainingsInfo();
};

}  // namespace vc
