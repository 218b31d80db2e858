#pragma once
// ThirdPersonConfig: an on-foot tuning table identical to ThirdPersonConfigBIG's, with the vehicle table's export key and window.
#include "camera/config/config.h"

namespace vc {

class ThirdPersonConfig : public Config {
public:
    const char* ClassName() const override { return "ThirdPersonConfig"; }
    void LoadDefault() override;
    // Replaces the blend step: the S key exports the tables; the live window shows while `view`.
    void Update() override;
    bool view = false;
    int id = 0;
};

}  // namespace vc
