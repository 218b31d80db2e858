#include "characters/player_setuper.h"

#include "characters/player_setuper_helper.h"

namespace vc {

void PlayerSetuper::SetUpManagers(PlayerSetuperHelper* playerSetupHelperInstance, GameObject* uigo) {
    (void)playerSetupHelperInstance;
    (void)uigo;
}

void PlayerSetuper::SetUpUI(PlayerSetuperHelper* playerSetupHelperInstance,
                            PlayerSetuperHelper* defaultHelper, GameObject* uigo) {
    (void)playerSetupHelperInstance;
    (void)defaultHelper;
    (void)uigo;
}

GameObject* PlayerSetuper::SwitchModel(PlayerSetuperHelper* playerSetupHelperInstance,
                                       GameObject* newModelPrefab, GameObject* oldModelInstance) {
    (void)playerSetupHelperInstance;
    (void)newModelPrefab;
    return oldModelInstance;
}

void PlayerSetuper::SwitchTransformationModel(PlayerSetuperHelper* playerSetupHelperInstance,
                                              GameObject* newTransformationModelPrefab,
                                              GameObject* oldTransformationModel) {
    (void)playerSetupHelperInstance;
    (void)newTransformationModelPrefab;
    (void)oldTransformationModel;
}

}  // namespace vc
