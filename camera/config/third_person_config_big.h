#pragma once
// ThirdPersonConfigBIG: the on-foot camera's tuning table (Default, Crouch, Aim, Sprint, ... modes).
#include "camera/config/config.h"

namespace vc {

class ThirdPersonConfigBIG : public Config {
public:
    const char* ClassName() const override { return "ThirdPersonConfigBIG"; }
    void LoadDefault() override;
    // The on-foot table, shared with ThirdPersonConfig.
    static void BuildTable(ModeTable& params);
};

}  // namespace vc
