#include "world/factions_manager.h"

#include "framework/base_profile.h"

namespace vc {

void FactionsManager::ClearPlayerRelations() {
    BaseProfile::ClearArray<int>(PlayerRelationsFactionsArrayName);
    BaseProfile::ClearArray<float>(PlayerRelationsValuesArrayName);
}

}  // namespace vc
