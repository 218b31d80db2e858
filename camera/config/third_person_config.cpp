/*
 * Takes its defaults from ThirdPersonConfigBIG's builder; each update handles the export key
 * first, then passes view and id to the live window.
 */
#include "camera/config/third_person_config.h"

#include "camera/config/third_person_config_big.h"
#include "engine/input/input_devices.h"

namespace vc {

void ThirdPersonConfig::LoadDefault() {
    ThirdPersonConfigBIG::BuildTable(Params);
    FinishLoad();
}

void ThirdPersonConfig::Update() {
    if (InputDevices::GetDeveloperKeyDown(KeyCode::S)) SaveTheFile();
    UpdateLiveWindow(view, id);
}

}  // namespace vc
