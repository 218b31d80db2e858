#include "world/factions_manager.h"

#include "framework/save/base_profile.h"

namespace vc {

void FactionsManager::ClearPlayerRelations() {
    BaseProfile::ClearArray<int>(PlayerRelationsFactionsArrayName);
    BaseProfile::ClearArray<float>(PlayerRelationsValuesArrayName);
}

}  // namespace vc
