/*
 * Wipes the saved list of completed tutorial steps and marks the tutorial done, with the profile's
 * SkipTraining flag as the guard.
 */
#include "missions/training_manager.h"

#include <string>

#include "engine/core/log.h"
#include "engine/storage/player_prefs.h"
#include "framework/save/base_profile.h"

namespace vc {

void TrainingManager::ClearCompletedTrainingsInfo() {
    BaseProfile::ClearArray<std::string>(CompletedTrainingsArray);
}

bool TrainingManager::SkipTrainingOnFirstGame() {
    // The flag set below makes later calls stop here with false.
    if (BaseProfile::SkipTraining()) return false;
    BaseProfile::SetSkipTraining(true);
    engine::PlayerPrefs::SetInt(TutorialCompleteKey, 1);
    engine::PlayerPrefs::Save();
    Log::Info("first game: the tutorial is marked done");
    return true;
}

}  // namespace vc
