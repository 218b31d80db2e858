#include "missions/training_manager.h"

#include <string>

#include "framework/save/base_profile.h"

namespace vc {

void TrainingManager::ClearCompletedTrainingsInfo() { BaseProfile::ClearArray<std::string>(CompletedTrainingsArray); }

}  // namespace vc
