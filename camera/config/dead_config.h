#pragma once
// DeadConfig: the dead camera's tuning table.
#include "camera/config/config.h"

namespace vc {

class DeadConfig : public Config {
public:
    const char* ClassName() const override { return "DeadConfig"; }
    void LoadDefault() override;
};

}  // namespace vc
