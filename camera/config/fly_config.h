#pragma once
// FlyConfig: the flying camera's tuning table.
#include "camera/config/config.h"

namespace vc {

class FlyConfig : public Config {
public:
    const char* ClassName() const override { return "FlyConfig"; }
    void LoadDefault() override;
};

}  // namespace vc
